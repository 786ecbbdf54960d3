/*
 * Builds a floor plan record from calls given in metres. Floor starts a level, and everything
 * after it goes to that level, so it must come first; rooms must precede the doors, windows and
 * openings on their walls. Each item is stored with normalized positions, while the rooms' corners
 * are also kept in metres for WallDirection, which checks every placement against them. A
 * misplaced item throws and ends the build, so a finished plan has passed these checks.
 */
#include "tools/sample-plans/SamplePlanBuilder.h"

#include <cstdio>
#include <stdexcept>

#include "editor/Grid.h"
#include "engine/geometry/Geometry2D.h"

namespace Tovrin::Samples {

using namespace Corvane::Designer;
using DataModel::FloorMapItem;
using DataModel::FloorMapItemType;
using engine::Vector2;
using engine::Vector3;

namespace {
// An opening this near a wall line is on it; its hole must end this far from any corner so that
// it cuts only its own wall.
constexpr float kOnWall = 0.001f;
// Added to half the width: an opening 1.0 m wide needs its centre at least 0.5 + 0.15 = 0.65 m
// from each room corner on its floor.
constexpr float kCornerClearance = 0.15f;

// The stored form of a plan point, through the shipped editor scene's reference rectangle.
Vector3 Stored(Vector2 p) {
    // The grid is shared by all calls, and the comma expression makes the static's initialisation
    // apply the scene defaults once, before the first position is converted.
    static Grid grid;
    static const bool applied = (grid.ApplySceneDefaults(), true);
    (void)applied;
    const Vector2 n = grid.GetNormalizedPosition(engine::PlanToWorld(p));
    return {n.x, n.y, 0.0f};
}

std::string Metres(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
    return text;
}
}  // namespace

SamplePlanBuilder::SamplePlanBuilder(const DataModel::BuildingSettings& settings) {
    plan_.version = "v2";
    plan_.floors = DataModel::MakeList<DataModel::FloorMapLevel>();
    plan_.settings = settings;
}

void SamplePlanBuilder::Floor(const std::string& uniqueId) {
    DataModel::FloorMapLevel level;
    level.uniqueId = uniqueId;
    level.spaces = DataModel::MakeList<FloorMapItem>();
    plan_.floors->push_back(level);
    // One entry per level, in step with the plan's floors, so the last entry of each list belongs
    // to the same level.
    rooms_.emplace_back();
}

FloorMapItem& SamplePlanBuilder::Add(FloorMapItemType type, const std::string& name,
                                     const std::vector<Vector2>& points, Vector3 direction) {
    if (plan_.floors->empty()) throw std::logic_error("\"" + name + "\" comes before any floor");
    FloorMapItem item;
    item.type = DataModel::FloorMapItemTypeName(type);
    item.name = name;
    // Defaults for rooms and outside areas; doors, windows and openings overwrite them after Add
    // returns.
    item.width = item.height = item.ypos = 1.0f;
    item.normalizedPositions = DataModel::MakeList<Vector3>();
    item.directions = DataModel::MakeList<Vector3>();
    for (const Vector2& p : points) {
        item.normalizedPositions->push_back(Stored(p));
        // Directions run parallel to the positions, so every point gets one, even where it is only
        // the zero vector of a room.
        item.directions->push_back(direction);
    }
    auto& spaces = *plan_.floors->back().spaces;
    spaces.push_back(item);
    // Callers set the remaining fields through this reference, so it has to be the stored copy and
    // not the local item.
    return spaces.back();
}

void SamplePlanBuilder::Room(const std::string& name, const std::vector<Vector2>& corners) {
    Add(FloorMapItemType::Room, name, corners, Vector3(0.0f));
    // Kept in metres because the stored positions are normalized and the wall checks measure real
    // distances.
    rooms_.back().push_back(corners);
}

void SamplePlanBuilder::Outside(const std::string& name, const std::vector<Vector2>& corners) {
    Add(FloorMapItemType::Outside, name, corners, Vector3(0.0f));
}

// The wall is checked while the arguments are evaluated, so a misplaced door throws before
// anything is added to the plan.
void SamplePlanBuilder::Door(const std::string& name, Vector2 at, float width, bool glazed) {
    FloorMapItem& door = Add(FloorMapItemType::Door, name, {at},
                             WallDirection(FloorMapItemType::Door, name, at, width));
    door.width = width;
    door.height = plan_.settings.doorsHeight;
    door.ypos = 0.0f;
    if (glazed) {
        door.hasWindow = true;
        door.windowFrameSize = 0.06f;
        door.windowSizeH = door.windowSizeV = 1.0f;
    } else {
        door.windowFrameSize = door.windowSizeH = door.windowSizeV = 0.0f;
    }
}

// The height offset is derived from the sill. With walls 2.6 m high, a 1.1 m window on a 1.0 m
// sill has its centre at 1.55 m, which is 0.25 m above mid-wall.
void SamplePlanBuilder::Window(const std::string& name, Vector2 at, float width, float height,
                               float sill) {
    FloorMapItem& window = Add(FloorMapItemType::Window, name, {at},
                               WallDirection(FloorMapItemType::Window, name, at, width));
    window.width = width;
    window.height = height;
    // Windows are placed by their centre's offset from mid-wall.
    window.ypos = sill + height * 0.5f - plan_.settings.wallsHeight * 0.5f;
    window.hasWindow = true;
    window.windowFrameSize = 0.06f;
    window.windowSizeH = window.windowSizeV = 1.0f;
    window.windowSubDivH = window.windowSubDivV = 2;
}

void SamplePlanBuilder::Opening(const std::string& name, Vector2 at, float width) {
    FloorMapItem& opening = Add(FloorMapItemType::Opening, name, {at},
                                WallDirection(FloorMapItemType::Opening, name, at, width));
    opening.width = width;
    opening.height = plan_.settings.doorsHeight;
    opening.ypos = 0.0f;
    opening.windowFrameSize = opening.windowSizeH = opening.windowSizeV = 0.0f;
}

// Finds the wall under a point by testing the edges of all rooms on the current floor, and returns
// that wall's direction in world space. It counts rooms, not edges, since the number of rooms
// meeting there tells an outer wall from an inner one.
Vector3 SamplePlanBuilder::WallDirection(FloorMapItemType type, const std::string& name, Vector2 at,
                                         float width) const {
    const std::string where = "\"" + name + "\" at " + Metres(at);
    int walls = 0;
    Vector2 along(0.0f);
    for (const auto& room : rooms_.back()) {
        bool onThisRoom = false;
        for (size_t i = 0; i < room.size(); ++i) {
            // The remainder joins the last corner to the first, closing the outline.
            const Vector2 a = room[i], b = room[(i + 1) % room.size()];
            if (engine::Distance(engine::ClosestPointOnSegment(at, a, b), at) > kOnWall) continue;
            onThisRoom = true;
            // On a shared wall the later room overwrites the earlier one's direction, often with
            // its opposite. A rectangle's left edge runs down, giving (0, -1), and is turned to
            // (0, 1) below, so the order of the rooms does not matter.
            along = engine::Normalized(b - a);
        }
        // Tested for every room, even one whose walls miss the point, because a neighbour's corner
        // can lie partway along this wall.
        for (const Vector2& corner : room)
            if (engine::Distance(corner, at) < width * 0.5f + kCornerClearance)
                throw std::runtime_error(where + " is too near the corner " + Metres(corner));
        walls += onThisRoom ? 1 : 0;
    }
    if (walls == 0) throw std::runtime_error(where + " is on no room wall");
    // A window needs exactly one room at its wall and an opening exactly two. Doors pass with
    // either, as they may lead outside.
    if (type == FloorMapItemType::Window && walls != 1)
        throw std::runtime_error(where + " is on an inner wall");
    if (type == FloorMapItemType::Opening && walls != 2)
        throw std::runtime_error(where + " joins no two rooms");
    // One sense per wall line, whichever way the room runs round.
    if (along.x < 0.0f || (along.x == 0.0f && along.y < 0.0f)) along = -along;
    return engine::PlanToWorld(along);
}

}  // namespace Tovrin::Samples
