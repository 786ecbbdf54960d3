// All CGAL use stays in this file: it is the slowest unit of the build to compile.
#include "engine/geometry/StraightSkeleton.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <map>

#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/LibraryTimer.h"

namespace engine {

namespace {
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = K::Point_2;
using Segment = K::Segment_2;
using Polygon = CGAL::Polygon_2<K>;

void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

Path2 Clean(std::span<const Vector2> contour) {
    Path2 clean;
    clean.reserve(contour.size());
    for (const auto& p : contour) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!clean.empty() && clean.back() == p) continue;
        clean.push_back(p);
    }
    while (clean.size() > 1 && clean.front() == clean.back()) clean.pop_back();
    return clean;
}

// The centre of the circle every edge of a strictly convex outline touches, when there is one:
// all bisectors then meet there. Least squares over the edge lines, then every line must lie
// within a small tolerance of that distance.
bool TangentialCentre(const Path2& outline, Vector2& centre) {
    const size_t n = outline.size();
    if (n < 4) return false;  // a triangle's skeleton is already a single point for CGAL
    const double sign = SignedArea(outline) > 0.0 ? 1.0 : -1.0;
    std::array<double, 9> m{};
    std::array<double, 3> rhs{};
    double extent = 0.0, farthest = 0.0;
    std::vector<std::array<double, 3>> lines(n);  // inward unit normal and offset
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % n];
        const Vector2& c = outline[(i + 2) % n];
        const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
        const double fx = double(c.x) - b.x, fy = double(c.y) - b.y;
        const double len = std::hypot(ex, ey);
        if (!(len > 0.0)) return false;
        // Strictly convex: every corner turns the same way by a clear angle.
        if (sign * (ex * fy - ey * fx) <= 1e-6 * len * std::hypot(fx, fy)) return false;
        const double nx = -sign * ey / len, ny = sign * ex / len;
        lines[i] = {nx, ny, nx * a.x + ny * a.y};
        // Rows of n·c − r = n·a.
        const double row[3] = {nx, ny, -1.0};
        for (int r = 0; r < 3; ++r) {
            for (int s = 0; s < 3; ++s) m[r * 3 + s] += row[r] * row[s];
            rhs[r] += row[r] * lines[i][2];
        }
        extent = std::max(extent, len);
        farthest = std::max({farthest, std::fabs(double(a.x)), std::fabs(double(a.y))});
    }
    // Cramer's rule on the 3 x 3 normal equations.
    auto det3 = [](const std::array<double, 9>& a) {
        return a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) +
               a[2] * (a[3] * a[7] - a[4] * a[6]);
    };
    const double det = det3(m);
    if (!(std::fabs(det) > 1e-12)) return false;
    double sol[3];
    for (int col = 0; col < 3; ++col) {
        std::array<double, 9> mc = m;
        for (int r = 0; r < 3; ++r) mc[r * 3 + col] = rhs[r];
        sol[col] = det3(mc) / det;
    }
    const double radius = sol[2];
    if (!(radius > 0.0)) return false;
    // Far from the origin the float corners themselves are only this exact.
    const double tolerance = 1e-5 * std::max(radius, extent) + 8.0 * FLT_EPSILON * farthest + 1e-6;
    for (const auto& l : lines)
        if (std::fabs(l[0] * sol[0] + l[1] * sol[1] - l[2] - radius) > tolerance) return false;
    centre = {static_cast<float>(sol[0]), static_cast<float>(sol[1])};
    return true;
}

bool ContoursTouch(const Polygon& a, const Polygon& b) {
    for (auto ea = a.edges_begin(); ea != a.edges_end(); ++ea)
        for (auto eb = b.edges_begin(); eb != b.edges_end(); ++eb)
            if (CGAL::do_intersect(*ea, *eb)) return true;
    return false;
}
}  // namespace

std::vector<Path2> StraightSkeleton::Generate(std::span<const Vector2> outline,
                                              std::string* error) {
    return Generate(outline, {}, error);
}

std::vector<Path2> StraightSkeleton::Generate(std::span<const Vector2> outline,
                                              std::span<const Path2> holes, std::string* error) {
    std::vector<Path2> faces;
    if (error) error->clear();

    // Contour 0 is the outline, then the holes; every one at least a triangle.
    std::vector<Path2> contours;
    contours.reserve(holes.size() + 1);
    contours.push_back(Clean(outline));
    for (const auto& hole : holes) contours.push_back(Clean(hole));
    for (const auto& c : contours) {
        if (c.size() < 3) {
            SetError(error, "straight skeleton: fewer than 3 points");
            return faces;
        }
    }
    std::vector<size_t> firstFace(contours.size() + 1, 0);
    for (size_t c = 0; c < contours.size(); ++c)
        firstFace[c + 1] = firstFace[c] + contours[c].size();

    Vector2 centre;
    if (contours.size() == 1 && TangentialCentre(contours[0], centre)) {
        const Path2& ring = contours[0];
        faces.reserve(ring.size());
        for (size_t i = 0; i < ring.size(); ++i)
            faces.push_back({ring[i], ring[(i + 1) % ring.size()], centre});
        return faces;
    }

    try {
        LibraryTimer::Scope timed(LibraryTimer::Library::Cgal);
        std::vector<Polygon> polys(contours.size());
        for (size_t c = 0; c < contours.size(); ++c)
            for (const auto& p : contours[c]) polys[c].push_back(Point(p.x, p.y));
        // Release builds run CGAL without its precondition checks, so bad input must be refused
        // here: a self-crossing outline can make the builder loop or crash.
        // A kernel of our own rather than the polygon's empty traits member, which GCC takes for
        // uninitialized once inlined.
        std::vector<bool> reversed(contours.size(), false);
        for (size_t c = 0; c < polys.size(); ++c) {
            if (!CGAL::is_simple_2(polys[c].vertices_begin(), polys[c].vertices_end(), K())) {
                SetError(error, "straight skeleton: the outline is not a simple polygon");
                return faces;
            }
            const CGAL::Orientation orientation = polys[c].orientation();
            if (orientation == CGAL::COLLINEAR) {
                SetError(error, "straight skeleton: the outline has no area");
                return faces;
            }
            // CGAL takes the outline counter-clockwise and its holes clockwise.
            const CGAL::Orientation wanted = c == 0 ? CGAL::COUNTERCLOCKWISE : CGAL::CLOCKWISE;
            if (c > 0 && (orientation == polys[0].orientation()) != reversed[0]) {
                // A hole given the same way round as the outline: read it the other way.
                std::reverse(contours[c].begin(), contours[c].end());
                polys[c].reverse_orientation();
            }
            if (polys[c].orientation() != wanted) {
                reversed[c] = true;
                polys[c].reverse_orientation();
            }
        }
        for (size_t c = 1; c < polys.size(); ++c) {
            for (auto v = polys[c].vertices_begin(); v != polys[c].vertices_end(); ++v) {
                if (polys[0].bounded_side(*v) != CGAL::ON_BOUNDED_SIDE) {
                    SetError(error, "straight skeleton: a hole is not inside the outline");
                    return faces;
                }
            }
            for (size_t d = 0; d < c; ++d) {
                if (ContoursTouch(polys[c], polys[d]) ||
                    (d > 0 && polys[d].bounded_side(polys[c][0]) != CGAL::ON_UNBOUNDED_SIDE)) {
                    SetError(error, "straight skeleton: holes touch the outline or each other");
                    return faces;
                }
            }
        }

        std::vector<Polygon> holePolys(polys.begin() + 1, polys.end());
        auto skeleton = CGAL::create_interior_straight_skeleton_2(
            polys[0].vertices_begin(), polys[0].vertices_end(), holePolys.begin(), holePolys.end(),
            K());
        if (!skeleton) {
            SetError(error, "straight skeleton: could not be computed");
            return faces;
        }

        std::map<std::pair<double, double>, std::pair<size_t, size_t>> indexOf;
        for (size_t c = 0; c < contours.size(); ++c)
            for (size_t i = 0; i < contours[c].size(); ++i)
                indexOf.emplace(std::make_pair(static_cast<double>(contours[c][i].x),
                                               static_cast<double>(contours[c][i].y)),
                                std::make_pair(c, i));
        auto find = [&](const Point& p, std::pair<size_t, size_t>& at) {
            auto it = indexOf.find({p.x(), p.y()});
            if (it == indexOf.end()) return false;
            at = it->second;
            return true;
        };

        const size_t total = firstFace.back();
        faces.assign(total, Path2());
        std::vector<bool> filled(total, false);
        std::vector<Vector2> ring;
        for (auto face = skeleton->faces_begin(); face != skeleton->faces_end(); ++face) {
            // The face's one contour halfedge runs counter-clockwise along its outline edge,
            // with the face on its left.
            auto start = face->halfedge();
            auto h = start;
            bool found = false;
            size_t guard = 0;
            do {
                if (!h->is_bisector()) {
                    found = true;
                    break;
                }
                h = h->next();
            } while (h != start && ++guard < 100000);
            if (!found) continue;

            ring.clear();
            auto e = h;
            guard = 0;
            do {
                const Point& p = e->opposite()->vertex()->point();
                ring.emplace_back(static_cast<float>(p.x()), static_cast<float>(p.y()));
                e = e->next();
            } while (e != h && ++guard < 100000);

            std::pair<size_t, size_t> a, b;
            if (!find(h->opposite()->vertex()->point(), a) || !find(h->vertex()->point(), b))
                continue;
            if (a.first != b.first) continue;
            const size_t c = a.first;
            const size_t n = contours[c].size();
            // In the caller's order edge i runs from point i to point i + 1.
            size_t edge;
            if (!reversed[c]) {
                edge = a.second;
            } else {
                edge = b.second;
                // ring is [p(i+1), p(i), s1..sk] in the caller's terms: turn it round to
                // [p(i), p(i+1), sk..s1].
                std::reverse(ring.begin(), ring.end());
                if (ring.size() >= 2) std::rotate(ring.begin(), ring.end() - 2, ring.end());
            }
            const size_t slot = firstFace[c] + edge;
            if (edge >= n || filled[slot] || ring.size() < 3) continue;
            ring[0] = contours[c][edge];
            ring[1] = contours[c][(edge + 1) % n];
            faces[slot] = ring;
            filled[slot] = true;
        }
        if (std::find(filled.begin(), filled.end(), false) != filled.end()) {
            faces.clear();
            SetError(error, "straight skeleton: incomplete result");
        }
    } catch (const std::exception& ex) {
        faces.clear();
        if (error) *error = std::string("straight skeleton: ") + ex.what();
    } catch (...) {
        faces.clear();
        SetError(error, "straight skeleton: failed");
    }
    return faces;
}

}  // namespace engine
