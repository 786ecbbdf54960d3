/*
 * Gathers the points of a grid anchored at `near` that fall inside the given rooms. Each room's
 * bounding box is cut down to the reach and turned into index ranges, whose points are tested
 * against the circle and the outline. Duplicates are then dropped and the rest ordered by
 * distance.
 */
#include "interior/RoomGridPoints.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "building/MathUtils.h"

namespace Tovrin {

using engine::Vector2;

std::vector<Vector2> RoomGridPoints(Vector2 near, const engine::Paths2& rooms, float step,
                                    float within) {
    std::vector<Vector2> points;
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(step > 0.0f)) return points;
    for (const engine::Path2& room : rooms) {
        if (room.size() < 3) continue;
        Vector2 lo = room.front(), hi = room.front();
        for (const Vector2& p : room) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Only the part of the room's box within reach.
        lo = glm::max(lo, near - Vector2(within));
        hi = glm::min(hi, near + Vector2(within));
        if (lo.x > hi.x || lo.y > hi.y) continue;
        // With near.x 1, step 0.5 and a box from 0.2 to 2.3, i runs from ceil(-1.6) = -1 to
        // floor(2.6) = 2, so x goes from 0.5 to 2.
        const int i0 = static_cast<int>(std::ceil((lo.x - near.x) / step));
        const int i1 = static_cast<int>(std::floor((hi.x - near.x) / step));
        const int k0 = static_cast<int>(std::ceil((lo.y - near.y) / step));
        const int k1 = static_cast<int>(std::floor((hi.y - near.y) / step));
        for (int k = k0; k <= k1; ++k)
            for (int i = i0; i <= i1; ++i) {
                const Vector2 p(near.x + i * step, near.y + k * step);
                if (glm::dot(p - near, p - near) <= within * within &&
                    Corvane::Maths::MathUtils::IsInPolygon(p, room))
                    points.push_back(p);
            }
    }
    // Rooms that share a wall may both hold a point on it.
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    // Exact equality finds them, as each room computes a shared point from the same `near`,
    // indices and step.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::stable_sort(points.begin(), points.end(), [near](Vector2 a, Vector2 b) {
        return glm::dot(a - near, a - near) < glm::dot(b - near, b - near);
    });
    return points;
}

}  // namespace Tovrin
