/*
 * Builds a plan in memory by laying rooms row by row on a nearly square grid centred on the world
 * origin. A first pass adds the rooms, a second the doors and windows, which it chooses by asking
 * which neighbouring cells hold a room. All positions go through the same conversion from metres
 * to the stored 0 to 1 range.
 */
#include "app/GridPlan.h"

#include <cmath>

namespace Tovrin {

using namespace Corvane::Designer::DataModel;
using engine::Vector3;

namespace {
// World (x, z) to the stored position in the shipped 50 m x 50 m reference rectangle.
Vector3 Norm(float x, float z) {
    // World z lands in the stored y: (0, 0) becomes (0.5, 0.5), and (-25, 25) becomes (0, 1).
    return {(x + 25.0f) / 50.0f, (z + 25.0f) / 50.0f, 0.0f};
}

FloorMapItem Opening(const char* type, float x, float z, Vector3 dir, float width, float height,
                     float ypos) {
    FloorMapItem item;
    item.type = type;
    item.width = width;
    item.height = height;
    item.ypos = ypos;
    item.normalizedPositions = MakeList<Vector3>({Norm(x, z)});
    item.directions = MakeList<Vector3>({dir});
    return item;
}
}  // namespace

FloorMapV2 GridPlan(int rooms, int roofType) {
    // Five rooms give ceil(2.24) = 3 columns. The floor of 1 keeps the row count below from
    // dividing by zero when there are no rooms.
    const int cols =
        std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rooms)))));
    const float w = 4.0f, d = 3.0f;
    // The integer division rounds the rows up: five rooms in three columns take (5 + 2) / 3 = 2
    // rows, so the grid starts at (-6, -3).
    const float x0 = -cols * w * 0.5f, z0 = -((rooms + cols - 1) / cols) * d * 0.5f;
    auto spaces = MakeList<FloorMapItem>();
    // The last row may be partly filled: of five rooms in three columns, cell (2, 1) would be
    // index 5 and does not exist.
    auto exists = [&](int c, int r) {
        return c >= 0 && c < cols && r >= 0 && r * cols + c < rooms;
    };
    for (int i = 0; i < rooms; ++i) {
        int c = i % cols, r = i / cols;
        float x = x0 + c * w, z = z0 + r * d;
        FloorMapItem room;
        room.type = "Room";
        room.name = "Room " + std::to_string(i + 1);
        room.width = room.height = room.ypos = 1;
        room.normalizedPositions =
            MakeList<Vector3>({Norm(x, z), Norm(x + w, z), Norm(x + w, z + d), Norm(x, z + d)});
        spaces->push_back(room);
    }
    for (int i = 0; i < rooms; ++i) {
        int c = i % cols, r = i / cols;
        float x = x0 + c * w, z = z0 + r * d;
        // Doors are added only towards the next column and the next row, so a shared wall gets one
        // door and not one from each side.
        if (exists(c + 1, r))
            spaces->push_back(Opening("Door", x + w, z + d * 0.5f, {0, 0, 1}, 0.9f, 2.1f, 0));
        if (exists(c, r + 1))
            spaces->push_back(Opening("Door", x + w * 0.5f, z + d, {1, 0, 0}, 0.9f, 2.1f, 0));
        if (!exists(c - 1, r))
            spaces->push_back(Opening("Window", x, z + d * 0.5f, {0, 0, 1}, 1.2f, 1.2f, 0.3f));
        if (!exists(c + 1, r))
            spaces->push_back(Opening("Window", x + w, z + d * 0.5f, {0, 0, 1}, 1.2f, 1.2f, 0.3f));
        if (!exists(c, r - 1))
            spaces->push_back(Opening("Window", x + w * 0.5f, z, {1, 0, 0}, 1.2f, 1.2f, 0.3f));
        if (!exists(c, r + 1))
            spaces->push_back(Opening("Window", x + w * 0.5f, z + d, {1, 0, 0}, 1.2f, 1.2f, 0.3f));
    }
    FloorMapV2 plan;
    plan.version = "v2";
    FloorMapLevel level;
    level.uniqueId = "00000000-0000-4000-8000-000000000000";
    level.spaces = spaces;
    plan.floors = MakeList<FloorMapLevel>({level});
    // Filled by position, so the values must keep the order of the record's fields.
    plan.settings = {3.0f, 2.5f, 0.05f, 0.1f, 0.06f, 0.06f, 0.2f, 0.2f, 0, roofType};
    return plan;
}

}  // namespace Tovrin
