/*
 * Wraps ClipperLib's integer polygon operations behind float paths in metres. ToPath rounds and
 * filters input as it is added, the library works on the integers, and ToPaths2 scales the
 * contours back. PolygonClipper stores the converted paths and builds a fresh library clipper for
 * each Execute, while PolygonOffsetter keeps one library object alive and feeds it directly. In
 * both, exceptions thrown while computing a result become a false return and an empty output.
 */
#include "engine/geometry/PolygonClipper.h"

#include <cmath>
#include <polyclipping/clipper.hpp>

#include "engine/geometry/LibraryTimer.h"

namespace engine {

namespace {
using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double kMaxMetres = 1e8;  // 1e13 units: inside the clipper's 128-bit range

cInt ToInt(float v) {
    double m = static_cast<double>(v);
    if (m > kMaxMetres) m = kMaxMetres;
    if (m < -kMaxMetres) m = -kMaxMetres;
    return static_cast<cInt>(std::llround(m * PolygonClipper::Scale));
}

// Integer path with non-finite points and consecutive repeats dropped; empty when fewer than 3
// distinct points remain.
Path ToPath(std::span<const Vector2> in) {
    Path out;
    out.reserve(in.size());
    for (const auto& p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        IntPoint q(ToInt(p.x), ToInt(p.y));
        // Compared after rounding, so points that differ as floats can still be repeats: x = 1.0
        // and x = 1.000001 both give 100000.
        if (!out.empty() && out.back() == q) continue;
        out.push_back(q);
    }
    while (out.size() > 1 && out.front() == out.back()) out.pop_back();
    // An empty path is the signal for rejection that both AddPath methods test. A path A, B, A
    // loses its closing A above, has two points left and ends here.
    if (out.size() < 3) out.clear();
    return out;
}

void ToPaths2(const Paths& in, Paths2& out) {
    out.clear();
    out.reserve(in.size());
    // Scaling is done in double and narrowed to float last, so only the final result loses digits.
    constexpr double inv = 1.0 / PolygonClipper::Scale;
    for (const auto& path : in) {
        if (path.size() < 3) continue;
        Path2& p = out.emplace_back();
        p.reserve(path.size());
        for (const auto& q : path)
            p.emplace_back(static_cast<float>(static_cast<double>(q.X) * inv),
                           static_cast<float>(static_cast<double>(q.Y) * inv));
    }
}

ClipperLib::PolyFillType ToFill(FillRule f) {
    switch (f) {
        case FillRule::EvenOdd:
            return ClipperLib::pftEvenOdd;
        case FillRule::NonZero:
            return ClipperLib::pftNonZero;
        case FillRule::Positive:
            return ClipperLib::pftPositive;
        case FillRule::Negative:
            return ClipperLib::pftNegative;
    }
    // Reached only by a value outside the enumerators; the two mappings below end in a fallback
    // for the same reason.
    return ClipperLib::pftEvenOdd;
}

ClipperLib::ClipType ToClip(ClipOperation op) {
    switch (op) {
        case ClipOperation::Intersection:
            return ClipperLib::ctIntersection;
        case ClipOperation::Union:
            return ClipperLib::ctUnion;
        case ClipOperation::Difference:
            return ClipperLib::ctDifference;
        case ClipOperation::Xor:
            return ClipperLib::ctXor;
    }
    return ClipperLib::ctUnion;
}

ClipperLib::JoinType ToJoin(JoinType j) {
    switch (j) {
        case JoinType::Square:
            return ClipperLib::jtSquare;
        case JoinType::Round:
            return ClipperLib::jtRound;
        case JoinType::Miter:
            return ClipperLib::jtMiter;
    }
    return ClipperLib::jtMiter;
}
}  // namespace

// ---- PolygonClipper ----

struct PolygonClipper::Impl {
    // Already converted to integers, so repeated Execute calls with other operations or fill rules
    // do not round again.
    Paths subject;
    Paths clip;
};

PolygonClipper::PolygonClipper() : impl_(std::make_unique<Impl>()) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
PolygonClipper::~PolygonClipper() = default;
// A moved-from clipper has a null impl_, which the other methods dereference; only assign to it or
// destroy it.
PolygonClipper::PolygonClipper(PolygonClipper&&) noexcept = default;
PolygonClipper& PolygonClipper::operator=(PolygonClipper&&) noexcept = default;

bool PolygonClipper::AddPath(std::span<const Vector2> path, PathRole role) {
    Path p = ToPath(path);
    if (p.empty()) return false;
    (role == PathRole::Subject ? impl_->subject : impl_->clip).push_back(std::move(p));
    return true;
}

void PolygonClipper::AddPaths(const Paths2& paths, PathRole role) {
    // Rejected paths are skipped and the rest still added; call AddPath directly to learn which
    // ones were taken.
    for (const auto& p : paths) AddPath(p, role);
}

void PolygonClipper::Clear() {
    impl_->subject.clear();
    impl_->clip.clear();
}

Paths2 PolygonClipper::Execute(ClipOperation op, FillRule fill) const {
    Paths2 out;
    // The success flag is dropped, so the caller cannot tell a failure from a result that is truly
    // empty.
    Execute(op, out, fill);
    return out;
}

bool PolygonClipper::Execute(ClipOperation op, Paths2& result, FillRule fill) const {
    result.clear();
    try {
        Paths solution;
        {
            // The inner block ends the timing before ToPaths2 runs, yet includes the destruction
            // of c, which is declared after the scope object and so destroyed before it.
            LibraryTimer::Scope timed(LibraryTimer::Library::Clipper);
            ClipperLib::Clipper c;
            // AddPath refuses degenerate paths (all points collinear); that only drops them.
            for (const auto& p : impl_->subject) c.AddPath(p, ClipperLib::ptSubject, true);
            for (const auto& p : impl_->clip) c.AddPath(p, ClipperLib::ptClip, true);
            // Both roles get the same fill rule, although the library accepts one for each.
            if (!c.Execute(ToClip(op), solution, ToFill(fill), ToFill(fill))) return false;
        }
        ToPaths2(solution, result);
        return true;
    } catch (...) {
        // ToPaths2 may have written some contours before an allocation failed; a failed call must
        // not leave them behind.
        result.clear();
        return false;
    }
}

Paths2 PolygonClipper::Union(const Paths2& polygons, FillRule fill) {
    PolygonClipper c;
    // Everything goes in as subject, with no clip paths, so the fill rule alone does the merging.
    // Where two counter-clockwise squares overlap the winding number is 2: NonZero keeps that
    // area, EvenOdd would cut it out.
    c.AddPaths(polygons, PathRole::Subject);
    return c.Execute(ClipOperation::Union, fill);
}

Paths2 PolygonClipper::Difference(const Paths2& subject, const Paths2& clip, FillRule fill) {
    PolygonClipper c;
    c.AddPaths(subject, PathRole::Subject);
    // The fill rule also applies among the clip paths: under EvenOdd, an area covered by two of
    // them counts as outside and is not subtracted.
    c.AddPaths(clip, PathRole::Clip);
    return c.Execute(ClipOperation::Difference, fill);
}

Paths2 PolygonClipper::Intersection(const Paths2& subject, const Paths2& clip, FillRule fill) {
    PolygonClipper c;
    c.AddPaths(subject, PathRole::Subject);
    c.AddPaths(clip, PathRole::Clip);
    return c.Execute(ClipOperation::Intersection, fill);
}

// ---- PolygonOffsetter ----

struct PolygonOffsetter::Impl {
    ClipperLib::ClipperOffset offset;
    // Kept in the caller's units for the getters. The library gets the tolerance in integer units,
    // so 0.0025 m is passed as 250; the miter limit is a ratio and needs no scaling.
    double miterLimit;
    double arcTolerance;
    Impl(double miter, double arc)
        : offset(miter, arc * PolygonClipper::Scale), miterLimit(miter), arcTolerance(arc) {}
};

PolygonOffsetter::PolygonOffsetter(double miterLimit, double arcTolerance) {
    // Clipper takes limits below 2 as 2 and a non-positive tolerance as its default; keep the
    // values sane so that a bad argument cannot make it produce millions of arc points.
    if (!(miterLimit >= 2.0) || !std::isfinite(miterLimit)) miterLimit = 2.0;
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(arcTolerance > 1e-6) || !std::isfinite(arcTolerance)) arcTolerance = 0.0025;
    // Making and dropping the library's offsetter is its work too.
    LibraryTimer::Scope timed(LibraryTimer::Library::Clipper);
    impl_ = std::make_unique<Impl>(miterLimit, arcTolerance);
}
PolygonOffsetter::~PolygonOffsetter() {
    LibraryTimer::Scope timed(LibraryTimer::Library::Clipper);
    // Reset explicitly while the timer is alive; left to the implicit member destruction, it would
    // run after the scope had ended.
    impl_.reset();
}
PolygonOffsetter::PolygonOffsetter(PolygonOffsetter&&) noexcept = default;
PolygonOffsetter& PolygonOffsetter::operator=(PolygonOffsetter&&) noexcept = default;

double PolygonOffsetter::miterLimit() const {
    return impl_->miterLimit;
}
double PolygonOffsetter::arcTolerance() const {
    return impl_->arcTolerance;
}

bool PolygonOffsetter::AddPath(std::span<const Vector2> path, JoinType join) {
    Path p = ToPath(path);
    if (p.empty()) return false;
    LibraryTimer::Scope timed(LibraryTimer::Library::Clipper);
    impl_->offset.AddPath(p, ToJoin(join), ClipperLib::etClosedPolygon);
    return true;
}

void PolygonOffsetter::AddPaths(const Paths2& paths, JoinType join) {
    for (const auto& p : paths) AddPath(p, join);
}

void PolygonOffsetter::Clear() {
    // Removes the paths only; the miter limit and arc tolerance stay as constructed.
    impl_->offset.Clear();
}

Paths2 PolygonOffsetter::Offset(double delta) const {
    Paths2 out;
    Offset(out, delta);
    return out;
}

bool PolygonOffsetter::Offset(Paths2& output, double delta) const {
    output.clear();
    // Must come before the clamps, which NaN would pass and which would turn an infinite delta
    // into a huge but valid one.
    if (!std::isfinite(delta)) return false;
    if (delta > kMaxMetres) delta = kMaxMetres;
    if (delta < -kMaxMetres) delta = -kMaxMetres;
    try {
        Paths solution;
        {
            LibraryTimer::Scope timed(LibraryTimer::Library::Clipper);
            // A delta of 0.15 m is passed as 15000 units. The method is const only towards the
            // pointer: the library object changes its working state here, but keeps its paths, so
            // another delta can follow.
            impl_->offset.Execute(solution, delta * PolygonClipper::Scale);
        }
        ToPaths2(solution, output);
        // A shrink that leaves nothing also returns true, with an empty output; false is kept for
        // a non-finite delta or an exception.
        return true;
    } catch (...) {
        output.clear();
        return false;
    }
}

}  // namespace engine
