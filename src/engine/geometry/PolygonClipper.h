#pragma once

#include <memory>
#include <span>

#include "engine/geometry/Paths.h"

namespace engine {

// Boolean operations and offsetting of closed polygons, in metres, computed on integers.
//
// Fixed scale: coordinates are rounded to 1e-5 m (PolygonClipper::Scale units per metre), so
// results are exact to 0.01 mm and points closer than that merge. Coordinates are clamped to
// +-1e8 m; points with NaN or infinite coordinates are dropped from their path.
//
// Result orientation (both classes): every outer contour is counter-clockwise (positive signed
// area, seen with x right and the second coordinate up, i.e. plan x right and z up) and every
// hole is clockwise. Consecutive repeated points are removed and, as the integer clipper does,
// collinear middle points too. Contours come in the clipper's own order (not sorted).
// Never throws; a failing operation gives an empty result.

enum class ClipOperation { Intersection, Union, Difference, Xor };
// Which areas count as inside, from the winding numbers of all paths of one role.
enum class FillRule { EvenOdd, NonZero, Positive, Negative };
enum class PathRole { Subject, Clip };
enum class JoinType { Square, Round, Miter };

class PolygonClipper {
  public:
    static constexpr double Scale = 100000.0;

    PolygonClipper();
    ~PolygonClipper();
    PolygonClipper(PolygonClipper&&) noexcept;
    PolygonClipper& operator=(PolygonClipper&&) noexcept;

    // Adds one closed path (any orientation). Paths with fewer than 3 distinct points are
    // ignored. Returns whether the path was taken.
    bool AddPath(std::span<const Vector2> path, PathRole role);
    void AddPaths(const Paths2& paths, PathRole role);
    void Clear();

    // Subject `op` clip, each side filled by `fill`. The paths stay added, so the same set can
    // be executed again with another operation.
    Paths2 Execute(ClipOperation op, FillRule fill = FillRule::EvenOdd) const;
    // Same, writing into `result` (cleared first); false when the operation failed.
    bool Execute(ClipOperation op, Paths2& result, FillRule fill = FillRule::EvenOdd) const;

    static Paths2 Union(const Paths2& polygons, FillRule fill = FillRule::NonZero);
    static Paths2 Difference(const Paths2& subject, const Paths2& clip,
                             FillRule fill = FillRule::EvenOdd);
    static Paths2 Intersection(const Paths2& subject, const Paths2& clip,
                               FillRule fill = FillRule::EvenOdd);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Grows (delta > 0) or shrinks (delta < 0) closed polygons by delta metres, each edge moved
// parallel to itself, whatever the input orientation (a counter-clockwise outer grows; a
// clockwise path added alone is first turned so that it grows too).
//
// Joins: Miter keeps sharp corners until the miter would be longer than miterLimit x |delta|,
// then squares them off; Square cuts every convex corner at |delta|; Round approximates arcs with
// points no farther than arcTolerance metres from the true arc.
//
// delta = 0 gives the input cleaned (repeated points and collinear points removed, orientation
// made positive). A shrink that swallows the polygon gives an empty result; a shrink may also
// split a polygon in several contours.
class PolygonOffsetter {
  public:
    explicit PolygonOffsetter(double miterLimit = 2.0, double arcTolerance = 0.0025);
    ~PolygonOffsetter();
    PolygonOffsetter(PolygonOffsetter&&) noexcept;
    PolygonOffsetter& operator=(PolygonOffsetter&&) noexcept;

    double miterLimit() const;
    double arcTolerance() const;

    // Adds one closed polygon; fewer than 3 distinct points are ignored. Returns whether taken.
    bool AddPath(std::span<const Vector2> path, JoinType join = JoinType::Miter);
    void AddPaths(const Paths2& paths, JoinType join = JoinType::Miter);
    void Clear();

    Paths2 Offset(double delta) const;
    // Same, writing into `output` (cleared first); false when the operation failed.
    bool Offset(Paths2& output, double delta) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
