/*
 * Searches for the inside point farthest from a polygon's outline by splitting squares, best
 * candidate first. PoleOfInaccessibility filters the rings, covers their bounding box with square
 * cells and keeps them in a queue ordered by the best distance each could still offer.
 * SignedDistance rates each centre, and MakeCell turns that into the cell's bound. A cell whose
 * bound cannot beat the best point by more than the precision is dropped; otherwise it is split in
 * four.
 */
#include "engine/geometry/PoleOfInaccessibility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/geometry/Geometry2D.h"

namespace engine {

namespace {

// A square of the search: its centre, half its side, the signed distance of its centre and the
// best distance any point in it could have.
struct Cell {
    Vector2 centre;
    float half = 0.0f;
    float distance = 0.0f;
    // Upper bound used for pruning: moving by s changes the signed distance by at most s, and no
    // point of the square is farther from the centre than half * sqrt(2).
    float reach = 0.0f;
};

// Positive inside (even-odd), negative outside.
float SignedDistance(const Vector2& p, const Paths2& rings) {
    bool inside = false;
    float nearest2 = std::numeric_limits<float>::max();
    for (const Path2& ring : rings) {
        // j trails i by one, so the first edge joins the last point to the first.
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Vector2& a = ring[j];
            const Vector2& b = ring[i];
            // The half-open test counts a corner shared by two edges once and skips horizontal
            // edges, so the division never sees b.y == a.y.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            const Vector2 d = p - ClosestPointOnSegment(p, a, b);
            nearest2 = std::min(nearest2, d.x * d.x + d.y * d.y);
        }
    }
    const float distance = std::sqrt(nearest2);
    return inside ? distance : -distance;
}

Cell MakeCell(const Vector2& centre, float half, const Paths2& rings) {
    const float d = SignedDistance(centre, rings);
    return {centre, half, d, d + half * std::sqrt(2.0f)};
}

// The area centroid of the outer ring: a good first guess for convex rooms.
Vector2 Centroid(const Path2& ring) {
    double x = 0.0, y = 0.0, twiceArea = 0.0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const double cross =
            static_cast<double>(ring[j].x) * ring[i].y - static_cast<double>(ring[i].x) * ring[j].y;
        x += (static_cast<double>(ring[j].x) + ring[i].x) * cross;
        y += (static_cast<double>(ring[j].y) + ring[i].y) * cross;
        twiceArea += cross;
    }
    // Guards the division below; the ring must not be empty.
    if (std::fabs(twiceArea) < 1e-12) return ring.front();
    return {static_cast<float>(x / (3.0 * twiceArea)), static_cast<float>(y / (3.0 * twiceArea))};
}

}  // namespace

PolygonPole PoleOfInaccessibility(const Paths2& rings, float precision) {
    Paths2 clean;
    for (const Path2& ring : rings) {
        Path2 kept;
        for (const Vector2& p : ring)
            if (std::isfinite(p.x) && std::isfinite(p.y)) kept.push_back(p);
        if (kept.size() >= 3) clean.push_back(std::move(kept));
    }
    if (clean.empty()) {
        for (const Path2& ring : rings)
            for (const Vector2& p : ring)
                if (std::isfinite(p.x) && std::isfinite(p.y)) return {p, 0.0f};
        return {};
    }
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    double area = 0.0;
    for (const Path2& ring : clean) {
        for (const Vector2& p : ring) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Absolute values keep rings of opposite orientation from cancelling; the sum only serves
        // to detect a polygon without area.
        area += std::fabs(SignedArea(ring));
    }
    const Vector2 size = hi - lo;
    // A 10 x 3 box gets four 3 x 3 cells in one row, the last one overhanging.
    const float cellSize = std::min(size.x, size.y);
    if (!(cellSize > 0.0f) || area < 1e-12) return {clean.front().front(), 0.0f};
    precision = std::max(precision, std::max(size.x, size.y) * 1e-3f);

    auto lessReach = [](const Cell& a, const Cell& b) { return a.reach < b.reach; };
    std::priority_queue<Cell, std::vector<Cell>, decltype(lessReach)> cells(lessReach);
    const float half = cellSize * 0.5f;
    for (float x = lo.x; x < hi.x; x += cellSize)
        for (float y = lo.y; y < hi.y; y += cellSize)
            cells.push(MakeCell({x + half, y + half}, half, clean));

    // These zero-size seeds give an early lower bound, so poor cells are dropped sooner.
    Cell best = MakeCell(Centroid(clean.front()), 0.0f, clean);
    const Cell middle = MakeCell(lo + size * 0.5f, 0.0f, clean);
    if (middle.distance > best.distance) best = middle;

    // Far more than a plan's polygons need; a guard against pathological input only.
    constexpr int kMaxCells = 100000;
    for (int visited = 0; !cells.empty() && visited < kMaxCells; ++visited) {
        const Cell cell = cells.top();
        cells.pop();
        if (cell.distance > best.distance) best = cell;
        // The queue yields the largest reach first and best never gets worse, so from here on the
        // remaining cells are only drained.
        if (cell.reach - best.distance <= precision) continue;
        const float h = cell.half * 0.5f;
        for (const Vector2 offset :
             {Vector2(-h, -h), Vector2(h, -h), Vector2(-h, h), Vector2(h, h)})
            cells.push(MakeCell(cell.centre + offset, h, clean));
    }
    return {best.centre, std::max(best.distance, 0.0f)};
}

}  // namespace engine
