/*
 * Gathers contours into one flat point array with start offsets, then feeds them to GLU as a
 * single polygon whose callbacks write directly into the caller's output through a Run. A vertex
 * passes through GLU as an index, not as a position, so input points keep their places and
 * crossing vertices are appended behind them. Tessellate then turns the triangles to face one side
 * and compacts the list. The MeshDraft overload and the Fill helpers run on this same pass.
 */
#include "engine/geometry/PolygonTessellator.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdint>

#include "engine/geometry/LibraryTimer.h"

namespace engine {

namespace {

// GLU refuses coordinates beyond GLU_TESS_MAX_COORD; far smaller values are already useless.
constexpr float kMaxCoord = 1e30f;

// Finite values of 1e30 or more are refused too. Tessellate applies the same test to the normal,
// so a refused normal counts as a zero one.
bool Finite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
           std::fabs(p.x) < kMaxCoord && std::fabs(p.y) < kMaxCoord && std::fabs(p.z) < kMaxCoord;
}

// Vertex data carries index + 1: GLU reads a null result of the combine callback as "no vertex".
void* ToData(int index) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(index) + 1);
}
// Inverse of ToData: pointer value 1 gives index 0. A null pointer would give -1, which the range
// check in Tessellate drops.
int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(data) - 1);
}

// State of one tessellation, handed to the callbacks as polygon data.
struct Run {
    // Holds the input points before GLU starts, so its size is the index of the next crossing
    // vertex.
    std::vector<Vector3>* vertices;
    std::vector<int>* triangles;
    int pending[3];
    int pendingCount = 0;
    // Callbacks cannot return an error to the caller, so it is kept here until the polygon has
    // ended.
    bool failed = false;
};

void GLAPIENTRY OnBegin(GLenum, void*) {}
// Registering an edge-flag callback makes GLU emit independent triangles only (no fans/strips).
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}
// Forgets a partly collected triangle, so that the next batch starts at its first corner.
void GLAPIENTRY OnEnd(void* data) {
    static_cast<Run*>(data)->pendingCount = 0;
}
// Corners arrive one at a time: indices 4, 7, 5 fill pending, and the third one appends the
// triangle (4, 7, 5) and empties it again.
void GLAPIENTRY OnVertex(void* vertexData, void* data) {
    Run* run = static_cast<Run*>(data);
    run->pending[run->pendingCount++] = FromData(vertexData);
    if (run->pendingCount == 3) {
        run->triangles->insert(run->triangles->end(),
                               {run->pending[0], run->pending[1], run->pending[2]});
        run->pendingCount = 0;
    }
}
// Edges cross or points coincide: a new vertex at the given place.
void GLAPIENTRY OnCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4],
                          void** outData, void* data) {
    Run* run = static_cast<Run*>(data);
    // Taken before the append: with 4 input points the first crossing gets index 4, the next one
    // 5.
    const int index = static_cast<int>(run->vertices->size());
    run->vertices->emplace_back(static_cast<float>(coords[0]), static_cast<float>(coords[1]),
                                static_cast<float>(coords[2]));
    *outData = ToData(index);
}
void GLAPIENTRY OnError(GLenum, void* data) {
    static_cast<Run*>(data)->failed = true;
}

using GluCallback = _GLUfuncptr;

// One tessellator object per thread, made on first use: creating one per call costs more than
// many small tessellations.
GLUtesselator* SharedTess() {
    struct Holder {
        // Stays null if GLU cannot create the object; Tessellate then returns false. Otherwise the
        // destructor frees it when its thread ends.
        GLUtesselator* tess = nullptr;
        Holder() {
            tess = gluNewTess();
            if (!tess) return;
            // The _DATA callbacks receive the pointer given to gluTessBeginPolygon, so they are
            // registered once while every tessellation brings its own Run.
            gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<GluCallback>(&OnBegin));
            gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA,
                            reinterpret_cast<GluCallback>(&OnEdgeFlag));
            gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<GluCallback>(&OnVertex));
            gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<GluCallback>(&OnEnd));
            gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<GluCallback>(&OnCombine));
            gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<GluCallback>(&OnError));
        }
        ~Holder() {
            if (tess) gluDeleteTess(tess);
        }
    };
    thread_local Holder holder;
    return holder.tess;
}

GLdouble ToGlu(WindingRule rule) {
    switch (rule) {
        case WindingRule::Odd:
            return GLU_TESS_WINDING_ODD;
        case WindingRule::NonZero:
            return GLU_TESS_WINDING_NONZERO;
        case WindingRule::Positive:
            return GLU_TESS_WINDING_POSITIVE;
        case WindingRule::Negative:
            return GLU_TESS_WINDING_NEGATIVE;
        case WindingRule::AbsGeqTwo:
            return GLU_TESS_WINDING_ABS_GEQ_TWO;
    }
    // Reached only by a value outside the enumerators, which is treated as Odd.
    return GLU_TESS_WINDING_ODD;
}

}  // namespace

void PolygonTessellator::AddContour(std::span<const Vector3> contour) {
    // The start is recorded even if no point follows, so an empty contour still adds to
    // contourCount. A contour ends where the next one starts, or at the end of points_.
    contourStarts_.push_back(static_cast<int>(points_.size()));
    points_.reserve(points_.size() + contour.size());
    for (const auto& p : contour)
        if (Finite(p)) points_.push_back(p);
}

void PolygonTessellator::AddContour(std::span<const Vector2> contour) {
    contourStarts_.push_back(static_cast<int>(points_.size()));
    points_.reserve(points_.size() + contour.size());
    for (const auto& p : contour) {
        Vector3 q(p.x, p.y, 0.0f);
        if (Finite(q)) points_.push_back(q);
    }
}

void PolygonTessellator::AddContours(const Paths2& contours) {
    for (const auto& c : contours) AddContour(std::span<const Vector2>(c));
}

void PolygonTessellator::Clear() {
    points_.clear();
    contourStarts_.clear();
}

bool PolygonTessellator::Tessellate(WindingRule rule, const Vector3& normal,
                                    std::vector<Vector3>& outVertices,
                                    std::vector<int>& outTriangles) const {
    // Copied before any early return, so on failure the caller still gets the input points, with
    // no triangles.
    outVertices = points_;
    outTriangles.clear();
    if (points_.size() < 3) return false;
    GLUtesselator* tess = SharedTess();
    if (!tess) return false;

    // GLU keeps pointers to the coordinates until the polygon ends.
    std::vector<GLdouble> coords(points_.size() * 3);
    for (size_t i = 0; i < points_.size(); ++i) {
        coords[i * 3] = points_[i].x;
        coords[i * 3 + 1] = points_[i].y;
        coords[i * 3 + 2] = points_[i].z;
    }
    outTriangles.reserve(points_.size() * 3);

    Vector3 n = Finite(normal) ? normal : Vector3(0.0f);
    Run run{&outVertices, &outTriangles, {0, 0, 0}, 0, false};
    {
        LibraryTimer::Scope timed(LibraryTimer::Library::Glu);
        // The GLU object is shared by all tessellators of the thread and keeps its settings, so
        // rule, boundary mode and normal must be set again on every call.
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, ToGlu(rule));
        gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
        gluTessNormal(tess, n.x, n.y, n.z);
        gluTessBeginPolygon(tess, &run);
        for (size_t c = 0; c < contourStarts_.size(); ++c) {
            const size_t begin = static_cast<size_t>(contourStarts_[c]);
            const size_t end = c + 1 < contourStarts_.size()
                                   ? static_cast<size_t>(contourStarts_[c + 1])
                                   : points_.size();
            // Skips contours of no or one point. Their points stay in outVertices, since removing
            // them would shift the later indices.
            if (end - begin < 2) continue;
            gluTessBeginContour(tess);
            for (size_t i = begin; i < end; ++i)
                gluTessVertex(tess, &coords[i * 3], ToData(static_cast<int>(i)));
            gluTessEndContour(tess);
        }
        gluTessEndPolygon(tess);
    }

    // Cuts off crossing vertices added before the error, leaving just the input points.
    if (run.failed) {
        outVertices.resize(points_.size());
        outTriangles.clear();
        return false;
    }
    // GLU orders triangles counter-clockwise about the normal in the mathematical sense, which
    // is what our front-face rule wants; check anyway so that a guessed normal cannot turn
    // them, and drop any index GLU did not give us.
    const int count = static_cast<int>(outVertices.size());
    Vector3 ref = n;
    // Write position for compacting in place. It never passes i, and the three indices are read
    // before being overwritten, so no second list is needed.
    size_t w = 0;
    for (size_t i = 0; i + 2 < outTriangles.size(); i += 3) {
        int a = outTriangles[i], b = outTriangles[i + 1], c = outTriangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const Vector3 f =
            glm::cross(outVertices[b] - outVertices[a], outVertices[c] - outVertices[a]);
        // With a zero normal, the first triangle that has area sets the side which all later ones
        // must face.
        if (ref == Vector3(0.0f) && glm::dot(f, f) > 0.0f) ref = f;
        // Swapping two corners reverses the facing: with ref (0, 0, 1) and f (0, 0, -1) the dot
        // product is -1, and (0, 1, 2) becomes (1, 0, 2). A triangle without area gives 0 and
        // keeps its order.
        if (glm::dot(f, ref) < 0.0f) std::swap(a, b);
        outTriangles[w++] = a;
        outTriangles[w++] = b;
        outTriangles[w++] = c;
    }
    outTriangles.resize(w);
    return !outTriangles.empty();
}

MeshDraft PolygonTessellator::Tessellate(WindingRule rule, const Vector3& normal,
                                         bool setNormals) const {
    MeshDraft d;
    // The result is not needed here: on failure the draft has vertices but no triangles. The
    // arrays below are sized afterwards so that crossing vertices get entries too.
    Tessellate(rule, normal, d.vertices, d.triangles);
    const size_t n = d.vertices.size();
    Vector3 nn(0.0f);
    if (setNormals && Finite(normal)) {
        const float len = std::sqrt(glm::dot(normal, normal));
        // A zero normal has no direction to normalise, so nn stays (0, 0, 0).
        if (len > 0.0f) nn = normal / len;
    }
    d.normals.assign(n, nn);
    d.uv.assign(n, Vector2(0.0f));
    d.colors.assign(n, Color::white());
    return d;
}

MeshDraft PolygonTessellator::Fill(std::span<const Vector3> contour, const Vector3& normal,
                                   WindingRule rule, bool setNormals) {
    PolygonTessellator t;
    t.AddContour(contour);
    return t.Tessellate(rule, normal, setNormals);
}

MeshDraft PolygonTessellator::Fill(const Paths2& contours, const Vector3& normal, WindingRule rule,
                                   bool setNormals) {
    PolygonTessellator t;
    t.AddContours(contours);
    return t.Tessellate(rule, normal, setNormals);
}

}  // namespace engine
