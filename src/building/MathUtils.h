#pragma once

#include <span>
#include <vector>

#include "engine/geometry/MeshDraft.h"
#include "engine/math/Math.h"

namespace Corvane::Maths {

// The plane in which a 3D point set is read as 2D.
enum class PlanType : int {
    XY = 0,  // (x, y) <-> (u, v, 0)
    XZ = 1,  // (x, z) <-> (u, 0, v)
    YZ = 2,  // (y, z) <-> (0, u, v)
};

// Stateless geometry toolbox of the plan editor and the building generators. Single precision;
// float comparisons are exact unless a tolerance is named. Nothing here changes a list it is
// given. "Clockwise" is seen with the first plan coordinate to the right and the second up.
struct MathUtils {
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using List2 = std::vector<Vector2>;
    using List3 = std::vector<Vector3>;

    static Vector2 ConvertVector3To2(const Vector3& p, PlanType plan);
    static List2 ConvertVector3To2(std::span<const Vector3> points, PlanType plan);
    static Vector3 ConvertVector2To3(const Vector2& p, PlanType plan);
    static List3 ConvertVector2To3(std::span<const Vector2> points, PlanType plan);

    // Whether the turn from `first` to `second` around `origin` goes clockwise: angles measured
    // from +y towards +x; equal angles: clockwise when first is strictly nearer. Equal points
    // (squared distance < 1e-10): false.
    static bool IsClockwise(const Vector2& first, const Vector2& second, const Vector2& origin);

    // Clockwise vote around the bounding-box centre: true when more than half of the edges turn
    // clockwise (a tie is counter-clockwise). Meant for roughly star-shaped outlines.
    static bool IsListClockwise(std::span<const Vector2> points);
    static bool IsListClockwise(std::span<const Vector3> points, PlanType plan);
    // The list itself when IsListClockwise, else its reverse. The rvalue forms reverse in place.
    static List2 GetClockwise(const List2& points);
    static List2 GetClockwise(List2&& points);
    static List3 GetClockwise(const List3& points, PlanType plan);
    static List3 GetClockwise(List3&& points, PlanType plan);

    // Centre of the axis-aligned box around the points; (0, 0, 0) / (0, 0) for an empty list.
    static Vector3 GetCenterPosition(std::span<const Vector3> points);
    static Vector2 GetCenterPosition(std::span<const Vector2> points);

    // Band of quads along a closed contour (made clockwise first): for each edge a-b (points
    // lifted to z = 0 in the 2D form), the quad (a, b, b + offset, a + offset) with offset =
    // extrusionNormal x extrusionSize and a computed normal; faces flipped when flipFaces.
    // 4n vertices, 2n triangles, no caps, named "Borders". Fewer than 2 points: empty draft.
    static engine::MeshDraft Extrude(std::span<const Vector2> points,
                                     const Vector3& extrusionNormal, float extrusionSize,
                                     bool flipFaces);
    static engine::MeshDraft Extrude(std::span<const Vector3> points, PlanType plan,
                                     const Vector3& extrusionNormal, float extrusionSize,
                                     bool flipFaces);
    // The same band appended to `draft`, for a contour whose orientation the caller knows
    // (`clockwise` as IsListClockwise would say); only the band's own faces are flipped.
    static void AppendExtrusion(engine::MeshDraft& draft, std::span<const Vector2> points,
                                bool clockwise, const Vector3& extrusionNormal, float extrusionSize,
                                bool flipFaces);

    // Planar UVs, one per vertex: XY (x/d, y/yMax), XZ (x/d, z/yMax), YZ (z/d, y/yMax), where
    // d = yMax when autoTiling, else xMax.
    static List2 GenerateUVs(std::span<const Vector3> vertices, float xMax, float yMax,
                             PlanType plan, bool autoTiling);
    // Slope UVs for roof faces: u along the slope's horizontal tangent, v = distance up the
    // slope from the eave line at eaveHeight, both / tiling. Horizontal faces (normal nearly
    // vertical) get (0, 0): no tangent, and v = 0 instead of a division by zero.
    static List2 GenerateUVs2(std::span<const Vector3> vertices, std::span<const Vector3> normals,
                              float tiling, float eaveHeight);

    // Nearest point of segment a-b to point (a itself for a degenerate segment).
    static Vector3 ProjectPointLine(const Vector3& point, const Vector3& lineStart,
                                    const Vector3& lineEnd);
    // Distance from point to segment; angle = |dot(a - b, P - point)| with P the projection
    // (0 whenever the projection falls inside the segment).
    static float DistancePointLine(const Vector3& point, const Vector3& lineStart,
                                   const Vector3& lineEnd, float& angle);
    static float DistancePointLine(const Vector3& point, const Vector3& lineStart,
                                   const Vector3& lineEnd);
    // Nearest point on the polygon's edges; (0, 0) for fewer than 3 vertices.
    static Vector2 ProjectPointPolygon(const Vector2& point, std::span<const Vector2> polygon);
    // Even-odd ray test; a vertex and a point on a horizontal edge walked towards +x count as
    // inside. Empty polygon: false.
    static bool IsInPolygon(const Vector2& point, std::span<const Vector2> polygon);
    // Exact collinearity test of three points (no tolerance); T equal to A or B fails.
    static bool IsBetweenAB(const Vector3& a, const Vector3& b, const Vector3& testPoint);
    // All points on the line through the first and the last; fewer than 3 points: true.
    static bool PointsAreInLine(std::span<const Vector3> points);
    // Whether two edges of the closed outline that are not neighbours cross or touch (repeated
    // consecutive points count as one). Fewer than 4 distinct corners: false.
    static bool IsSelfCrossing(std::span<const Vector2> points);
};

}  // namespace Corvane::Maths
