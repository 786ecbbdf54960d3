// All CGAL use stays in this file: it is the slowest unit of the build to compile.
#include "engine/geometry/StraightSkeleton.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/geometry/LibraryTimer.h"

namespace engine {

namespace {
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = K::Point_2;
using Polygon = CGAL::Polygon_2<K>;

void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}
}  // namespace

std::vector<Path2> StraightSkeleton::Generate(std::span<const Vector2> outline,
                                              std::string* error) {
    std::vector<Path2> faces;
    if (error) error->clear();

    Path2 clean;
    clean.reserve(outline.size());
    for (const auto& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!clean.empty() && clean.back() == p) continue;
        clean.push_back(p);
    }
    while (clean.size() > 1 && clean.front() == clean.back()) clean.pop_back();
    const size_t n = clean.size();
    if (n < 3) {
        SetError(error, "straight skeleton: fewer than 3 points");
        return faces;
    }

    try {
        LibraryTimer::Scope timed(LibraryTimer::Library::Cgal);
        Polygon poly;
        for (const auto& p : clean) poly.push_back(Point(p.x, p.y));
        // Release builds run CGAL without its precondition checks, so bad input must be refused
        // here: a self-crossing outline can make the builder loop or crash.
        // A kernel of our own rather than the polygon's empty traits member, which GCC takes for
        // uninitialized once inlined.
        if (!CGAL::is_simple_2(poly.vertices_begin(), poly.vertices_end(), K())) {
            SetError(error, "straight skeleton: the outline is not a simple polygon");
            return faces;
        }
        const CGAL::Orientation orientation = poly.orientation();
        if (orientation == CGAL::COLLINEAR) {
            SetError(error, "straight skeleton: the outline has no area");
            return faces;
        }
        const bool reversed = orientation == CGAL::CLOCKWISE;
        if (reversed) poly.reverse_orientation();

        auto skeleton = CGAL::create_interior_straight_skeleton_2(poly.vertices_begin(),
                                                                  poly.vertices_end(), K());
        if (!skeleton) {
            SetError(error, "straight skeleton: could not be computed");
            return faces;
        }

        std::map<std::pair<double, double>, size_t> indexOf;
        for (size_t i = 0; i < n; ++i)
            indexOf.emplace(
                std::make_pair(static_cast<double>(clean[i].x), static_cast<double>(clean[i].y)),
                i);
        auto findIndex = [&](const Point& p) -> long {
            auto it = indexOf.find({p.x(), p.y()});
            return it == indexOf.end() ? -1 : static_cast<long>(it->second);
        };

        faces.assign(n, Path2());
        std::vector<bool> filled(n, false);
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

            const long a = findIndex(h->opposite()->vertex()->point());
            const long b = findIndex(h->vertex()->point());
            if (a < 0 || b < 0) continue;
            // In the caller's order edge i runs from point i to point i + 1.
            size_t edge;
            if (!reversed) {
                edge = static_cast<size_t>(a);
            } else {
                edge = static_cast<size_t>(b);
                // ring is [p(i+1), p(i), s1..sk] in the caller's terms: turn it round to
                // [p(i), p(i+1), sk..s1].
                std::reverse(ring.begin(), ring.end());
                if (ring.size() >= 2) std::rotate(ring.begin(), ring.end() - 2, ring.end());
            }
            if (edge >= n || filled[edge] || ring.size() < 3) continue;
            ring[0] = clean[edge];
            ring[1] = clean[(edge + 1) % n];
            faces[edge] = ring;
            filled[edge] = true;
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
