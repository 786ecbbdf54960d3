/*
 * Draws one built floor as an SVG plan at 1:100. Rooms and outside spaces become rings of (x, z)
 * points in metres, their common bounds fix the size of the sheet, and Drawing converts plan
 * points to picture units. The order of drawing matters because later shapes cover earlier ones:
 * ground and rooms, then solid walls, then openings that blank out a piece of wall, then names,
 * areas and dimensions, and at the end the scale bar and title. Sizes in the helpers are metres
 * until they pass through Drawing::P, while text sizes and stroke widths are picture units.
 */
#include "app/PlanDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "building/FloorController.h"
#include "engine/export/SvgDocument.h"

namespace Tovrin {

using namespace Corvane::Designer;
using engine::Vector2;

namespace {

// User units are centimetres; printed at 1:100 a metre is 10 mm.
constexpr float kUnitsPerMetre = 100.0f;
constexpr float kUnitsPerMillimetre = 10.0f;
// Has to exceed kOverallDimension, whose line lies 1.9 m out: 1.3 m are left for its text and
// ticks.
constexpr float kMargin = 3.2f;         // metres around the building, room for dimensions
constexpr float kFooter = 1.4f;         // metres below it for the scale bar and title
constexpr float kEdgeDimension = 0.9f;  // distance of the per-wall dimension line
constexpr float kOverallDimension = 1.9f;
constexpr const char* kFont = "font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\"";
constexpr const char* kInk = "#1f1f1f";

using Ring = std::vector<Vector2>;  // plan points (x, z)

struct Space {
    std::string name;
    Ring outline;
    Ring inner;
    double area = 0;
};

Ring PlanRing(const std::vector<engine::Vector3>& points) {
    Ring r;
    for (const auto& p : points) r.emplace_back(p.x, p.z);
    return r;
}

// Shoelace formula: positive for a ring that runs counter-clockwise with x right and z up,
// negative for a clockwise one. The unit square (0,0), (1,0), (1,1), (0,1) gives +1. Callers use
// the sign to tell the outside of a wall and to spot holes.
double SignedArea(const Ring& r) {
    double a = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const Vector2& p = r[i];
        const Vector2& q = r[(i + 1) % r.size()];
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return a * 0.5;
}

// Even-odd test: counts the edges that a ray from `p` towards +x crosses, and an odd number means
// inside. An edge counts when its ends lie on different sides of the ray, which also rules out
// level edges and so a division by zero. An empty ring gives false.
bool Inside(const Ring& r, const Vector2& p) {
    bool in = false;
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
        if ((r[i].y > p.y) != (r[j].y > p.y) &&
            p.x < (r[j].x - r[i].x) * (p.y - r[i].y) / (r[j].y - r[i].y) + r[i].x)
            in = !in;
    return in;
}

// Where a room's name goes: its centroid when that lies inside, else the middle of its box.
Vector2 LabelPoint(const Ring& r) {
    // `a` sums to twice the area, so the usual divisor of six times the area becomes 3 * a. For
    // the unit square a = 2 and cx = 3, which gives 3 / 6 = 0.5.
    double a = 0, cx = 0, cy = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const Vector2& p = r[i];
        const Vector2& q = r[(i + 1) % r.size()];
        const double cross = double(p.x) * q.y - double(q.x) * p.y;
        a += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    // A ring with next to no area would divide by almost zero, and the centroid of a U-shaped room
    // can fall outside it; both go on to the box. The ring needs at least one point, which Spaces
    // ensures by keeping rings of three or more.
    if (std::fabs(a) > 1e-9) {
        const Vector2 c(static_cast<float>(cx / (3 * a)), static_cast<float>(cy / (3 * a)));
        if (Inside(r, c)) return c;
    }
    Vector2 lo = r[0], hi = r[0];
    for (const Vector2& p : r) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return (lo + hi) * 0.5f;
}

std::string Fixed(double v, const char* unit) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f%s", v, unit);
    return buf;
}

std::string ItemName(const std::vector<DataModel::FloorMapItem>& items, size_t index,
                     const char* fallback) {
    if (index < items.size() && items[index].name && !items[index].name->empty())
        return *items[index].name;
    return fallback;
}

template <class Ref>
std::vector<Space> Spaces(const std::vector<Ref>& built,
                          const std::vector<DataModel::FloorMapItem>& items, const char* fallback) {
    std::vector<Space> out;
    size_t index = 0;
    for (const auto& ref : built) {
        if (!ref) continue;
        Space s;
        // The index moves on even if the space is dropped below for having too few points, so the
        // spaces after it keep their own names.
        s.name = ItemName(items, index++, fallback);
        s.outline = PlanRing(ref->normalRoomPoints);
        s.inner = PlanRing(ref->InnerRoomPoints());
        // Without a usable inner ring the outline stands in, and the room is cut out of the walls
        // along its outline.
        if (s.inner.size() < 3) s.inner = s.outline;
        // Measured on the outline, not on the inner ring; the absolute value makes the ring's
        // direction irrelevant.
        s.area = std::fabs(SignedArea(s.outline));
        if (s.outline.size() >= 3) out.push_back(std::move(s));
    }
    return out;
}

class Drawing {
  public:
    // The sheet is the building plus a margin on every side and the footer below. A building of 10
    // by 8 m gives 1640 by 1580 units, which is 164 by 158 mm in print.
    Drawing(Vector2 min, Vector2 max)
        : min_(min),
          max_(max),
          svg_((max.x - min.x + 2 * kMargin) * kUnitsPerMetre,
               (max.y - min.y + 2 * kMargin + kFooter) * kUnitsPerMetre, kUnitsPerMillimetre) {}

    // Plan (x, z) to picture units: x to the right, z up.
    Vector2 P(const Vector2& p) const {
        // Picture y grows downwards, so z is measured from the top edge: the point (min.x, max.y)
        // lands at (320, 320).
        return {(p.x - min_.x + kMargin) * kUnitsPerMetre,
                (max_.y - p.y + kMargin) * kUnitsPerMetre};
    }
    std::vector<Vector2> P(const Ring& r) const {
        std::vector<Vector2> out;
        for (const Vector2& p : r) out.push_back(P(p));
        return out;
    }
    engine::SvgDocument& svg() { return svg_; }
    Vector2 min() const { return min_; }
    Vector2 max() const { return max_; }

    // A dimension line parallel to a-b, `offset` metres out along `out`, with extension lines
    // from the measured points (a and b unless given), oblique ticks and the length written on
    // its outer side.
    void Dimension(const Vector2& a, const Vector2& b, const Vector2& out, float offset,
                   std::optional<Vector2> aFrom = std::nullopt,
                   std::optional<Vector2> bFrom = std::nullopt) {
        // The two points must differ, as the direction is divided by their distance, and `out` has
        // to be a unit vector at right angles to a-b for the offset to be in metres.
        const float length = glm::distance(a, b);
        const Vector2 t = (b - a) / length;
        const Vector2 a1 = a + out * offset, b1 = b + out * offset;
        const std::string thin = "stroke=\"#404040\" stroke-width=\"1.2\"";
        // Extension lines start 0.15 m clear of the measured point and run 0.15 m past the
        // dimension line.
        svg_.Line(P(aFrom.value_or(a) + out * 0.15f), P(a1 + out * 0.15f), thin);
        svg_.Line(P(bFrom.value_or(b) + out * 0.15f), P(b1 + out * 0.15f), thin);
        svg_.Line(P(a1 - t * 0.15f), P(b1 + t * 0.15f), thin);
        // t + out is √2 long, so the factor makes this 0.1 m and the whole tick 0.2 m, at 45
        // degrees to the line.
        const Vector2 tick = (t + out) * (0.1f / std::sqrt(2.0f));
        for (const Vector2& end : {a1, b1})
            svg_.Line(P(end - tick), P(end + tick), "stroke=\"#202020\" stroke-width=\"2.5\"");
        // Readable from below or from the right, as drawings are read.
        Vector2 dir = P(b1) - P(a1);
        // Works on picture units, where y points down. Text that would run leftwards or straight
        // down is turned round, so a vertical dimension ends up at -90 degrees and reads upwards.
        if (dir.x < -1e-3f || (std::fabs(dir.x) <= 1e-3f && dir.y > 0)) dir = -dir;
        const float degrees = std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg;
        const Vector2 up(std::sin(degrees * engine::Mathf::Deg2Rad),
                         -std::cos(degrees * engine::Mathf::Deg2Rad));  // the text's up
        const Vector2 outward = P(a1 + out) - P(a1);
        const float size = 24.0f;
        // Text stands on its baseline. If its up side faces outwards, 6 units of gap are enough;
        // otherwise the letters reach back towards the line, and 18 more units (0.75 of 24) make
        // room for them.
        const float lift = glm::dot(up, outward) >= 0 ? 6.0f : 6.0f + size * 0.75f;
        const Vector2 mid = (P(a1) + P(b1)) * 0.5f + glm::normalize(outward) * lift;
        svg_.Text(mid, Fixed(length, "m"), size, "middle", degrees, kFont);
    }

  private:
    Vector2 min_, max_;
    engine::SvgDocument svg_;
};

void DrawOpening(Drawing& d, const GenericOpening& o, const std::vector<Space>& rooms,
                 const BuildSettings& settings) {
    // The wall it sits in: the nearest room edge.
    const Vector2 p(o.worldPos.x, o.worldPos.z);
    // Also the limit of the search: an opening 0.5 m or more from every room edge finds no wall,
    // leaves `t` at zero and is not drawn. At equal distances the first edge found wins.
    float best = 0.5f;
    Vector2 t(0.0f);
    for (const Space& r : rooms)
        for (size_t i = 0; i < r.outline.size(); ++i) {
            const Vector2 a = r.outline[i], b = r.outline[(i + 1) % r.outline.size()];
            const float len = glm::distance(a, b);
            if (len < 1e-4f) continue;
            // Position of the nearest point along the edge, held between its ends. On a 4 m edge,
            // an opening 1 m from the start gives 4 / 16 = 0.25.
            const float u = std::clamp(glm::dot(p - a, b - a) / (len * len), 0.0f, 1.0f);
            const float dist = glm::distance(p, a + (b - a) * u);
            if (dist < best) {
                best = dist;
                t = (b - a) / len;
            }
        }
    if (t == Vector2(0.0f) || !(o.width > 0)) return;
    // Which side `n` points to depends on the direction of the ring that was found, so both sides
    // are probed for a room, 0.3 m away from the opening.
    const Vector2 n(-t.y, t.x);
    auto roomAt = [&](const Vector2& q) {
        return std::any_of(rooms.begin(), rooms.end(),
                           [&](const Space& r) { return Inside(r.outline, q); });
    };
    const bool roomA = roomAt(p + n * 0.3f), roomB = roomAt(p - n * 0.3f);
    // An exterior wall stands outside the room's outline, an interior one on both sides.
    const float faceA = roomA ? settings.interiorWallThickness : settings.exteriorWallThickness;
    const float faceB = roomB ? settings.interiorWallThickness : settings.exteriorWallThickness;
    const float half = o.width * 0.5f;
    const Vector2 s0 = p - t * half, s1 = p + t * half;
    auto& svg = d.svg();
    // The white patch reaches 1 cm beyond both wall faces to cover the stroke around the wall as
    // well. The jambs are drawn after it, or it would hide them.
    svg.Polygons({{d.P(s0 + n * (faceA + 0.01f)), d.P(s1 + n * (faceA + 0.01f)),
                   d.P(s1 - n * (faceB + 0.01f)), d.P(s0 - n * (faceB + 0.01f))}},
                 "fill=\"#ffffff\" stroke=\"none\"");
    const std::string jamb = std::string("stroke=\"") + kInk + "\" stroke-width=\"2\"";
    svg.Line(d.P(s0 + n * faceA), d.P(s0 - n * faceB), jamb);
    svg.Line(d.P(s1 + n * faceA), d.P(s1 - n * faceB), jamb);
    if (o.type == GenericOpening::OpeningType::Window) {
        const std::string frame = std::string("stroke=\"") + kInk + "\" stroke-width=\"1.5\"";
        svg.Line(d.P(s0 + n * faceA), d.P(s1 + n * faceA), frame);
        svg.Line(d.P(s0 - n * faceB), d.P(s1 - n * faceB), frame);
        // Middle of the wall measured from the opening's line: with faces at 0.1 and 0.3 the wall
        // spans +0.1 to -0.3, and the glass line lies at -0.1.
        const float mid = (faceA - faceB) * 0.5f;
        svg.Line(d.P(s0 + n * mid), d.P(s1 + n * mid), "stroke=\"#3b7dd8\" stroke-width=\"3\"");
    } else if (o.type == GenericOpening::OpeningType::Door) {
        // Doors open into the room; between two rooms, to the first side.
        const Vector2 side = roomA || !roomB ? n : -n;
        const float face = roomA || !roomB ? faceA : faceB;
        const Vector2 hinge = s0 + side * face;
        const Vector2 tip = hinge + side * o.width;
        const Vector2 closed = s1 + side * face;
        svg.Line(d.P(hinge), d.P(tip), std::string("stroke=\"") + kInk + "\" stroke-width=\"3\"");
        // The sign of the cross product tells which way the door swings on the page. With the
        // hinge at (0, 0), the tip at (0, -90) and the closed end at (90, 0) it is 8100, a
        // clockwise turn since y points down.
        const Vector2 a = d.P(tip) - d.P(hinge), b = d.P(closed) - d.P(hinge);
        svg.Arc(d.P(tip), d.P(closed), o.width * kUnitsPerMetre, a.x * b.y - a.y * b.x > 0,
                "stroke=\"#505050\" stroke-width=\"1.2\" stroke-dasharray=\"6 4\"");
    }
}

void DrawScaleBarAndTitle(Drawing& d, const std::string& title) {
    auto& svg = d.svg();
    // The lower edge of the margin, where the footer begins. The offsets below are picture units
    // and have to stay within the footer's 140; the lowest, the numbers under the bar, is at 130.
    const Vector2 corner = d.P({d.min().x, d.min().y - kMargin});
    svg.Text(corner + Vector2(0, 30), title, 34, "start", 0,
             std::string(kFont) + " font-weight=\"bold\"");
    svg.Text(corner + Vector2(0, 62), "Scale 1:100 when printed at 100 %", 22, "start", 0, kFont);
    const Vector2 bar = corner + Vector2(0, 90);
    const float metre = kUnitsPerMetre;
    // Five fields of one metre, dark and white in turn, beginning with dark.
    for (int i = 0; i < 5; ++i)
        svg.Rect(bar + Vector2(i * metre, 0), {metre, 12},
                 std::string("fill=\"") + (i % 2 ? "#ffffff" : kInk) + "\" stroke=\"" + kInk +
                     "\" stroke-width=\"1.5\"");
    for (int i = 0; i <= 5; ++i)
        svg.Text(bar + Vector2(i * metre, 40), i == 5 ? "5 m" : std::to_string(i), 22,
                 i == 0 ? "start" : "middle", 0, kFont);
}

}  // namespace

std::string PlanDrawing::Svg(const FloorController& floor, const std::string& title) {
    const auto& level = floor.LevelData();
    const std::vector<Space> rooms = Spaces(floor.allRoomSpaces, level.GetRoomSpaces(), "Room");
    const std::vector<Space> outside =
        Spaces(floor.allOutsideSpaces, level.GetOutsideSpaces(), "Outside");
    // Past this point at least one ring with three points exists, which is what lets `lo` and `hi`
    // be read without a check further down.
    if (rooms.empty() && outside.empty()) return "";

    std::vector<Ring> outer;
    if (floor.building && floor.building->BuildingContoursOuter())
        for (const auto& path : *floor.building->BuildingContoursOuter())
            if (path.size() >= 3) outer.push_back(path);
    std::optional<Vector2> lo, hi;
    auto grow = [&](const Ring& r) {
        for (const Vector2& p : r) {
            lo = lo ? glm::min(*lo, p) : p;
            hi = hi ? glm::max(*hi, p) : p;
        }
    };
    for (const Ring& r : outer) grow(r);
    for (const Space& s : rooms) grow(s.outline);
    for (const Space& s : outside) grow(s.outline);
    Drawing d(*lo, *hi);
    auto& svg = d.svg();

    for (const Space& s : outside)
        svg.Polygons({d.P(s.outline)},
                     "fill=\"#e3edd9\" stroke=\"#7f9a6c\" stroke-width=\"2\" "
                     "stroke-dasharray=\"14 6\"");
    for (const Space& s : rooms) svg.Polygons({d.P(s.outline)}, "fill=\"#ffffff\"");

    // Walls: the building's outer outline less every room's floor, filled solid.
    std::vector<std::vector<Vector2>> walls;
    for (const Ring& r : outer) walls.push_back(d.P(r));
    // Without building contours the room outlines serve as the outer edge, so walls show between a
    // room's outline and its inner ring.
    if (outer.empty())
        for (const Space& s : rooms) walls.push_back(d.P(s.outline));
    // Outer and inner rings go into one Polygons call, because the floors are to be left out of
    // the solid; drawn separately they would be filled too.
    for (const Space& s : rooms) walls.push_back(d.P(s.inner));
    svg.Polygons(walls, std::string("fill=\"") + kInk + "\" stroke=\"" + kInk +
                            "\" stroke-width=\"1\" stroke-linejoin=\"miter\"");

    if (floor.building && floor.building->Openings())
        for (const GenericOpening& o : *floor.building->Openings())
            DrawOpening(d, o, rooms, floor.buildSettings);

    for (const auto* list : {&rooms, &outside})
        for (const Space& s : *list) {
            const Vector2 at = d.P(LabelPoint(s.outline));
            svg.Text(at - Vector2(0, 6), s.name, 30, "middle", 0,
                     std::string(kFont) + " font-weight=\"bold\" fill=\"" + kInk + "\"");
            svg.Text(at + Vector2(0, 26), Fixed(s.area, " m2"), 24, "middle", 0,
                     std::string(kFont) + " fill=\"#404040\"");
        }

    // One dimension per outer wall, on the outside; holes (courtyards) get none.
    double largest = 0;
    // Keeps the sign along with the size. The largest ring is taken to be an outer wall, so its
    // direction marks outer rings and the opposite one marks holes: with 80 and -12 the product is
    // negative and the second ring is skipped.
    for (const Ring& r : outer)
        if (std::fabs(SignedArea(r)) > std::fabs(largest)) largest = SignedArea(r);
    for (const Ring& r : outer) {
        const double area = SignedArea(r);
        if (area * largest <= 0) continue;
        for (size_t i = 0; i < r.size(); ++i) {
            const Vector2 a = r[i], b = r[(i + 1) % r.size()];
            const float len = glm::distance(a, b);
            // Short pieces have no room for a figure, and skipping them also keeps a zero length
            // out of the division below.
            if (len < 0.3f) continue;
            const Vector2 t = (b - a) / len;
            // The right-hand side of a counter-clockwise ring is outside: a bottom wall running
            // along (1, 0) gets (0, -1), downwards. A clockwise ring takes the left-hand side.
            const Vector2 out = area > 0 ? Vector2(t.y, -t.x) : Vector2(-t.y, t.x);
            d.Dimension(a, b, out, kEdgeDimension);
        }
    }
    // Overall sizes of the building, where the walls alone do not show them.
    size_t corners = 0;
    Vector2 left, right, bottom, top;  // extreme corners
    for (const Ring& r : outer)
        for (const Vector2& p : r) {
            // The first corner seeds all four extremes, so no starting limits are needed. Corners
            // are counted over all rings, holes included.
            if (corners++ == 0) left = right = bottom = top = p;
            if (p.x < left.x) left = p;
            if (p.x > right.x) right = p;
            if (p.y < bottom.y) bottom = p;
            if (p.y > top.y) top = p;
        }
    // A plain rectangle has four corners, and its wall dimensions already give the overall size.
    if (corners > 4) {
        // The offset is counted from the lower bound of the whole drawing, so the line also clears
        // outside spaces: if a terrace reaches 2 m below the building, it is 2 + 1.9 = 3.9 m. The
        // extension lines start at the real extreme corners, since the box corner measured from
        // may lie off the building.
        d.Dimension({left.x, bottom.y}, {right.x, bottom.y}, {0, -1},
                    bottom.y - d.min().y + kOverallDimension, left, right);
        d.Dimension({left.x, bottom.y}, {left.x, top.y}, {-1, 0},
                    left.x - d.min().x + kOverallDimension, bottom, top);
    }

    DrawScaleBarAndTitle(d, title);
    return svg.str();
}

}  // namespace Tovrin
