/*
 * Looks through a plan for whatever would not be built as it is written and words each finding as
 * one line of text. FindPlanProblems asks the raw text for plan keys, checks the settings, then
 * takes each floor in two passes: the first gathers the room outlines as walls, the second checks
 * the items and measures openings against those walls. FindOversizedAreas makes only the corner
 * count check, worded by the same helpers. Neither changes the plan, and a finding does not end
 * the search.
 */
#include "app/PlanProblems.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "building/FloorController.h"
#include "building/MathUtils.h"
#include "building/ProceduralSpace.h"
#include "data/JsonTextReader.h"

namespace Tovrin {

using namespace Corvane::Designer;
using DataModel::FloorMapItemType;

namespace {

// Where indexes this by the number of the item type, so the order must stay that of the enum.
constexpr std::array<const char*, 5> kTypes{"Room", "Door", "Window", "Opening", "Outside"};

// A stream prints six significant digits without trailing zeros, so the float 0.1 reads "0.1",
// where std::to_string would give "0.100000".
std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A setting's allowed span; heights must be above the lowest value, the rest may equal it.
struct Span {
    const char* name;
    float value;
    float lowest;
    bool lowestAllowed;
    float highest;
};

// A wallsHeight of 0 skips the roof type as well. Not-a-number is not equal to 0, so such a height
// goes on and is reported.
void CheckSettings(const DataModel::BuildingSettings& s, std::vector<std::string>& problems) {
    // A zero storey height means nothing was stored: the editor's settings stay.
    if (s.wallsHeight == 0) return;
    const Span spans[] = {
        {"wallsHeight", s.wallsHeight, 0, false, 100},
        {"doorsHeight", s.doorsHeight, 0, false, 100},
        {"interiorWallThickness", s.interiorWallThickness, 0, true, 10},
        {"exteriorWallThickness", s.exteriorWallThickness, 0, true, 10},
        {"windowsThickness", s.windowsThickness, 0, true, 10},
        {"doorsThickness", s.doorsThickness, 0, true, 10},
        {"roofThickness", s.roofThickness, 0, true, 10},
        {"roofOverhang", s.roofOverhang, 0, true, 10},
    };
    for (const Span& span : spans) {
        const std::string where = std::string("settings ") + span.name;
        // Asked before the range: not-a-number compares false with everything and would pass both
        // limits.
        if (!std::isfinite(span.value)) {
            problems.push_back(where + " is infinite or not a number");
            continue;
        }
        // A doorsHeight of 0 is low because 0 <= 0; a roofOverhang of 0 is not, because 0 < 0 is
        // false.
        const bool low = span.lowestAllowed ? span.value < span.lowest : span.value <= span.lowest;
        if (low || span.value > span.highest)
            problems.push_back(where + " " + Number(span.value) + " is out of range: " +
                               (span.lowestAllowed ? "0 to " : "above 0, at most ") +
                               Number(span.highest) + " metres");
    }
    if (s.roofType < 0 || s.roofType > 2)
        problems.push_back("settings roofType " + std::to_string(s.roofType) +
                           " is none of 0 (flat), 1 (hipped), 2 (gabled); a flat roof is built");
}

// Any text but a member's name or number is read as a room.
bool IsUnknownType(const std::optional<std::string>& type) {
    // The parser answers Room for text it cannot read, so only that answer is in doubt, unless the
    // text is exactly "Room".
    if (!type || type->empty() ||
        DataModel::ParseFloorMapItemType(type) != FloorMapItemType::Room || *type == "Room")
        return false;
    std::string_view s = *type;
    // from_chars does not take a plus sign, so it is cut off first.
    if (s.front() == '+') s.remove_prefix(1);
    int value = -1;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // What is left is known only if all of it reads as the number 0: "0" and "+0" are, "0x" is
    // not.
    return !(ec == std::errc() && end == s.data() + s.size() && value == 0);
}

bool SizesFinite(const DataModel::FloorMapItem& item) {
    for (float f : {item.width, item.height, item.ypos, item.windowFrameSize, item.windowSizeH,
                    item.windowSizeV})
        if (!std::isfinite(f)) return false;
    return true;
}

// Nothing but points on the line through the two that lie farthest apart (or all at one place).
bool AllOnOneLine(const std::vector<engine::Vector3>& points) {
    // Needs at least one point. The first sweep finds the point farthest from points[0], the
    // second the one farthest from that: for x = 1, 0, 3 on a line, b becomes the 3 (distance 2),
    // then a the 0 (distance 3). If the second finds nothing farther, a stays at points[0].
    size_t a = 0, b = 0;
    double longest = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const double d = engine::Distance(points[0], points[i]);
        if (d > longest) longest = d, b = i;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const double d = engine::Distance(points[b], points[i]);
        if (d > longest) longest = d, a = i;
    }
    const engine::Vector3 dir = points[b] - points[a];
    for (const auto& p : points) {
        const engine::Vector3 off = p - points[a];
        // The cross product on the floor (x and z) is the line's length times the distance from
        // it, so the limit allows a millionth of the length: 0.01 mm on 10 m. With all points at
        // one place both sides are 0 and the answer is true.
        const double cross = double(dir.x) * off.z - double(dir.z) * off.x;
        if (std::fabs(cross) > 1e-6 * longest * longest) return false;
    }
    return true;
}

// Distance from p to the nearest edge of any of the outlines; infinite without one.
double NearestWall(const engine::Vector3& p,
                   const std::vector<std::vector<engine::Vector3>>& outlines) {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& outline : outlines)
        for (size_t i = 0; i < outline.size(); ++i) {
            const engine::Vector3& a = outline[i];
            // The remainder joins the last corner to the first, as outlines do not repeat it.
            const engine::Vector3& b = outline[(i + 1) % outline.size()];
            const engine::Vector3 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            // t is how far along the edge the nearest place lies, held between its ends. For a
            // wall from (0, 0) to (4, 0) and p at (5, 1), t is 20 / 16 = 1.25, held to 1, so the
            // distance is to the corner, about 1.41. An edge of no length would divide by 0; t = 0
            // measures to its corner.
            const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, double(engine::Distance(p, a + ab * t)));
        }
    return best;
}

// Gives, for instance, floor 0 item 2 (Door "Hall"). Both numbers are list positions counted from
// 0, and the name is left out when there is none.
std::string Where(size_t floor, size_t index, const DataModel::FloorMapItem& item) {
    return "floor " + std::to_string(floor) + " item " + std::to_string(index) + " (" +
           kTypes[static_cast<int>(item.GetItemType(nullptr))] +
           (item.name ? " \"" + *item.name + "\"" : std::string()) + ")";
}

std::string Oversized(const std::string& where, size_t corners) {
    return where + " has " + std::to_string(corners) + " corners; areas of more than " +
           std::to_string(FloorController::MaxSpaceCorners) + " are not built";
}

// Plan positions map to the floor by scale and shift, so crossings read the same in either.
bool CrossesItself(const std::vector<engine::Vector3>& positions) {
    std::vector<engine::Vector2> plan;
    plan.reserve(positions.size());
    // Stored points lie in x and y, not in x and z as on the built floor, so they pass as 2D
    // points without the grid.
    for (const auto& p : positions) plan.emplace_back(p.x, p.y);
    return Corvane::Maths::MathUtils::IsSelfCrossing(plan);
}

bool HoldsPlanKeys(const std::string& text) {
    std::optional<JsonNode> document;
    try {
        document = ParseJson(text);
    } catch (const std::exception&) {
        // Text that cannot be parsed, or is no object, counts as holding keys: the message about
        // missing keys would not fit it.
        return true;
    }
    if (!document || document->kind != JsonNode::Kind::Object) return true;
    for (const auto& [key, value] : document->members)
        for (const char* name : {"version", "floors", "spaces", "settings"})
            if (std::equal(key.begin(), key.end(), name, name + std::strlen(name),
                           [](char a, char b) {
                               // Only the key is lowered, so the names listed above must be in
                               // lower case. The cast is needed because tolower is undefined for
                               // negative char values. Both ends are given to std::equal, so
                               // "floor" does not match "floors".
                               return std::tolower(static_cast<unsigned char>(a)) == b;
                           }))
                return true;
    return false;
}

}  // namespace

std::vector<std::string> FindPlanProblems(const DataModel::FloorMapV2& plan,
                                          const std::string& text) {
    std::vector<std::string> problems;
    if (!HoldsPlanKeys(text))
        problems.push_back(
            "the file holds no plan: it has none of \"floors\", \"spaces\", \"settings\"");
    CheckSettings(plan.settings, problems);
    // The settings were checked first, so a plan without floors still has them reported.
    if (!plan.floors) return problems;
    const Grid& grid = FloorController::DefaultGrid();
    // Walls and openings both go through this one grid, so the distances between them are in
    // metres. A missing list gives no points.
    auto world = [&](const DataModel::List<engine::Vector3>& normalized) {
        std::vector<engine::Vector3> out;
        if (normalized)
            for (const auto& p : *normalized) out.push_back(grid.GetWorldPosition({p.x, p.y}));
        return out;
    };
    for (size_t f = 0; f < plan.floors->size(); ++f) {
        const auto& level = (*plan.floors)[f];
        if (!level.spaces) continue;
        // The rooms' outlines: the walls doors and windows are cut into.
        std::vector<std::vector<engine::Vector3>> walls;
        // Their product is the cost of measuring, known before any of it is done: 1,000 opening
        // points against 100,000 edges is just within the limit. It is multiplied as double, so it
        // cannot wrap around.
        size_t edges = 0, openingPoints = 0;
        for (const auto& item : *level.spaces) {
            const size_t n = item.normalizedPositions ? item.normalizedPositions->size() : 0;
            const auto type = item.GetItemType(nullptr);
            if (type == FloorMapItemType::Room && FloorController::ItemIsFinite(item) &&
                n <= FloorController::MaxSpaceCorners) {
                // A room that is not finite or has too many corners gives no walls, and neither
                // does an outside area: a door that lies only on a terrace's edge is reported as
                // off the wall.
                walls.push_back(world(item.normalizedPositions));
                edges += n;
            } else if (type != FloorMapItemType::Room && type != FloorMapItemType::Outside) {
                openingPoints += n;
            }
        }
        // Each opening against each wall: a hostile file must not make the check take minutes.
        const bool measureOpenings = double(edges) * double(openingPoints) <= 1e8;
        if (!measureOpenings)
            problems.push_back("floor " + std::to_string(f) +
                               " has too many openings and walls to check that each opening "
                               "is on a wall");
        for (size_t index = 0; index < level.spaces->size(); ++index) {
            const auto& item = (*level.spaces)[index];
            const auto type = item.GetItemType(nullptr);
            const int points =
                item.normalizedPositions ? static_cast<int>(item.normalizedPositions->size()) : 0;
            const bool space = type == FloorMapItemType::Room || type == FloorMapItemType::Outside;
            const std::string where = Where(f, index, item);
            if (IsUnknownType(item.type))
                problems.push_back(where + " has the unknown type \"" + *item.type +
                                   "\"; it is built as a room");
            // Kept as a flag so that the other checks still run; only the geometry below, which
            // needs finite points, is left out for this item.
            bool finitePoints = true;
            if (item.normalizedPositions)
                for (const auto& p : *item.normalizedPositions)
                    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                        finitePoints = false;
            if (!finitePoints)
                problems.push_back(where + " has a point that is not a finite number");
            if (!SizesFinite(item))
                problems.push_back(where + " has a size that is not a finite number");
            if (space && points < 3) {
                problems.push_back(where + " has " + std::to_string(points) +
                                   " points; an area needs at least 3");
            } else if (space && finitePoints) {
                // At least three points here, so the list exists and AllOnOneLine has what it
                // needs.
                const auto corners = world(item.normalizedPositions);
                bool oneSpot = true;
                for (const auto& p : *item.normalizedPositions)
                    oneSpot = oneSpot && p == item.normalizedPositions->front();
                // One finding per area, and the order matters: points at one place also lie on one
                // line, so that case comes first, and the corner count comes before the crossing
                // test, which is thus spared very long outlines.
                if (oneSpot)
                    problems.push_back(where +
                                       " has all its points at one place; an area "
                                       "needs at least 3 corners");
                else if (AllOnOneLine(corners))
                    problems.push_back(where +
                                       " has all its points on one line; an area "
                                       "needs at least 3 corners");
                else if (corners.size() > FloorController::MaxSpaceCorners)
                    problems.push_back(Oversized(where, corners.size()));
                else if (CrossesItself(*item.normalizedPositions))
                    problems.push_back(where +
                                       " has an outline that crosses itself; each part it "
                                       "encloses is built as a separate area");
            }
            if (!space && points == 0) problems.push_back(where + " has no points");
            // When measuring was given up, the floor has its one line about it already, and its
            // openings add none.
            if (!space && finitePoints && item.normalizedPositions && measureOpenings) {
                const auto at = world(item.normalizedPositions);
                for (size_t i = 0; i < at.size(); ++i) {
                    // On a floor that gave no walls this is infinite, which picks the other
                    // wording below.
                    const double d = NearestWall(at[i], walls);
                    // Only a distance below the snap distance counts as on the wall; one equal to
                    // it is reported.
                    if (d < ProceduralSpace::OpeningSnapDistance) continue;
                    // Rounded to centimetres: 1.23456 becomes 123 / 100 and prints as 1.23.
                    problems.push_back(where + " point " + std::to_string(i) +
                                       (std::isinf(d) ? std::string(" has no wall on its floor")
                                                      : " is " + Number(std::round(d * 100) / 100) +
                                                            " m from the nearest wall") +
                                       "; it cuts no hole");
                    // The first point off the wall is enough, so an opening gives one line,
                    // however many points it has.
                    break;
                }
            }
        }
    }
    return problems;
}

// Needs neither the file's text nor any geometry. It looks at the count alone, so a too long
// outline with all its points on one line is listed here, while FindPlanProblems names the line
// instead.
std::vector<std::string> FindOversizedAreas(const DataModel::FloorMapV2& plan) {
    std::vector<std::string> out;
    if (!plan.floors) return out;
    for (size_t f = 0; f < plan.floors->size(); ++f) {
        const auto& spaces = (*plan.floors)[f].spaces;
        if (!spaces) continue;
        for (size_t i = 0; i < spaces->size(); ++i) {
            const auto& item = (*spaces)[i];
            const auto type = item.GetItemType(nullptr);
            // An item without a point list counts as 0 corners; exactly MaxSpaceCorners still
            // passes.
            const size_t corners = item.normalizedPositions ? item.normalizedPositions->size() : 0;
            if ((type == FloorMapItemType::Room || type == FloorMapItemType::Outside) &&
                corners > FloorController::MaxSpaceCorners)
                out.push_back(Oversized(Where(f, i, item), corners));
        }
    }
    return out;
}

}  // namespace Tovrin
