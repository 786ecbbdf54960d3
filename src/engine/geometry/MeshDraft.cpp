/*
 * Builds triangle meshes as parallel arrays: one index addresses a vertex, its normal, uv and
 * colour, and triangles holds three such indices per face. PushVertex appends to the four vertex
 * arrays together, which keeps them in step, and the AddTriangle and AddQuad overloads build on
 * it. The edits work in place and return the draft, so calls can be chained and their order
 * matters. The closed shapes list corners clockwise as seen from outside, which is the front side.
 */
#include "engine/geometry/MeshDraft.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr Color kDefaultColor = Color::white();
}  // namespace

// The vectors keep their capacity, so refilling a cleared draft up to its former size needs no new
// memory.
void MeshDraft::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

// The counts are what is about to be added, not totals; negative ones count as 0.
void MeshDraft::Reserve(int vertexCount, int indexCount) {
    // At least doubling when it grows, so that a draft many parts are added to, each with its
    // own Reserve, is not copied again for every part.
    auto grow = [](auto& array, size_t more) {
        // With 100 elements in a capacity of 100, a request for 4 more needs 104 but reserves 200,
        // so the next 24 such requests cost nothing.
        const size_t need = array.size() + more;
        if (need > array.capacity()) array.reserve(std::max(need, 2 * array.capacity()));
    };
    const size_t v = static_cast<size_t>(std::max(vertexCount, 0));
    grow(vertices, v);
    grow(normals, v);
    grow(uv, v);
    grow(colors, v);
    grow(triangles, static_cast<size_t>(std::max(indexCount, 0)));
}

// The one place that extends the four vertex arrays together; pushing to one of them alone would
// shift its values against the vertices. New vertices start out white.
void MeshDraft::PushVertex(const Vector3& p, const Vector3& n, const Vector2& t) {
    vertices.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    colors.push_back(kDefaultColor);
}

MeshDraft& MeshDraft::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    return AddTriangle(a, b, c, ComputeTriangleNormal(a, b, c));
}

// The normal is stored as given, neither normalised nor checked against the corner order. The
// three vertices belong to this triangle alone, so neighbouring faces keep a sharp edge between
// them.
MeshDraft& MeshDraft::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                  const Vector3& normal) {
    const int base = vertexCount();
    PushVertex(a, normal, Vector2(0.0f));
    PushVertex(b, normal, Vector2(0.0f));
    PushVertex(c, normal, Vector2(0.0f));
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    return *this;
}

MeshDraft& MeshDraft::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                  const Vector2& uv0, const Vector2& uv1, const Vector2& uv2) {
    const Vector3 n = ComputeTriangleNormal(a, b, c);
    const int base = vertexCount();
    PushVertex(a, n, uv0);
    PushVertex(b, n, uv1);
    PushVertex(c, n, uv2);
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    return *this;
}

// The normal comes from c0, c1 and c2 only, so c3 should lie in their plane.
MeshDraft& MeshDraft::AddQuad(const Vector3& c0, const Vector3& c1, const Vector3& c2,
                              const Vector3& c3) {
    return AddQuad(c0, c1, c2, c3, ComputeTriangleNormal(c0, c1, c2));
}

MeshDraft& MeshDraft::AddQuad(const Vector3& c0, const Vector3& c1, const Vector3& c2,
                              const Vector3& c3, const Vector3& normal) {
    return AddQuad(c0, c1, c2, c3, normal, Vector2(0.0f), Vector2(0.0f), Vector2(0.0f),
                   Vector2(0.0f));
}

MeshDraft& MeshDraft::AddQuad(const Vector3& c0, const Vector3& c1, const Vector3& c2,
                              const Vector3& c3, const Vector2& uv0, const Vector2& uv1,
                              const Vector2& uv2, const Vector2& uv3) {
    return AddQuad(c0, c1, c2, c3, ComputeTriangleNormal(c0, c1, c2), uv0, uv1, uv2, uv3);
}

// Corners go round the outline, and the quad is split along c0-c2. In a draft that already has 8
// vertices the indices are 8 9 10 and 8 10 11. The other AddQuad overloads end up here.
MeshDraft& MeshDraft::AddQuad(const Vector3& c0, const Vector3& c1, const Vector3& c2,
                              const Vector3& c3, const Vector3& normal, const Vector2& uv0,
                              const Vector2& uv1, const Vector2& uv2, const Vector2& uv3) {
    const int base = vertexCount();
    PushVertex(c0, normal, uv0);
    PushVertex(c1, normal, uv1);
    PushVertex(c2, normal, uv2);
    PushVertex(c3, normal, uv3);
    // Written in place: an insert of a list goes through a general copy, slow for six indices.
    const size_t at = triangles.size();
    triangles.resize(at + 6);
    // The pointer is taken after the resize, which may move the array.
    int* t = triangles.data() + at;
    t[0] = base;
    t[1] = base + 1;
    t[2] = base + 2;
    t[3] = base;
    t[4] = base + 2;
    t[5] = base + 3;
    return *this;
}

// Copies the other draft behind this one and shifts its indices by the old vertex count: with 4
// vertices present, its index 0 becomes 4. Where its normals, uv or colours are shorter than its
// vertices, zeros or white fill the gap, so the arrays stay in step.
MeshDraft& MeshDraft::Add(const MeshDraft& other) {
    // Sizes are read first so that adding a draft to itself works.
    const size_t nv = other.vertices.size();
    const size_t ni = other.triangles.size();
    const int base = vertexCount();
    Reserve(static_cast<int>(nv), static_cast<int>(ni));
    for (size_t i = 0; i < nv; ++i) {
        vertices.push_back(other.vertices[i]);
        normals.push_back(i < other.normals.size() ? other.normals[i] : Vector3(0.0f));
        uv.push_back(i < other.uv.size() ? other.uv[i] : Vector2(0.0f));
        colors.push_back(i < other.colors.size() ? other.colors[i] : kDefaultColor);
    }
    for (size_t i = 0; i < ni; ++i) triangles.push_back(other.triangles[i] + base);
    return *this;
}

// Normals are directions, so a shift leaves them alone.
MeshDraft& MeshDraft::Move(const Vector3& delta) {
    for (auto& v : vertices) v += delta;
    return *this;
}

// Turns about the draft's origin, not its centre, so moving before or after rotating gives
// different results. The rotation must be a unit quaternion for the sizes and normal lengths to
// hold.
MeshDraft& MeshDraft::Rotate(const Quaternion& rotation) {
    for (auto& v : vertices) v = rotation * v;
    for (auto& n : normals) n = rotation * n;
    return *this;
}

MeshDraft& MeshDraft::Scale(float factor) {
    return Scale(Vector3(factor));
}

MeshDraft& MeshDraft::Scale(const Vector3& factors) {
    // Scaling is about the origin as well, so a draft that was moved away from it also shifts.
    for (auto& v : vertices) v *= factors;
    // Normals transform by the inverse transpose: per axis 1 / factor, which up to the
    // determinant is the product of the other two factors (defined for a zero factor too).
    const float det = factors.x * factors.y * factors.z;
    const float sign = det < 0.0f ? -1.0f : 1.0f;
    // For factors (2, 1, 1) this is (1, 2, 2): a normal (1, 1, 0) leans to (1, 2, 0) before it is
    // normalised. For (-1, 1, 1) the sign makes it (-1, 1, 1), so x turns round with the shape.
    const Vector3 nScale(factors.y * factors.z * sign, factors.x * factors.z * sign,
                         factors.x * factors.y * sign);
    for (auto& n : normals) n = SafeNormalize(n * nScale);
    // A mirror reverses the corner order as seen from outside; without this flip the front sides
    // would face inwards while the normals still point out.
    if (det < 0.0f) FlipTriangles();
    return *this;
}

// Colours the vertices present now; those added later are white again, so paint after building.
// Painting a part before Add keeps its colour in the whole.
MeshDraft& MeshDraft::Paint(const Color& color) {
    std::fill(colors.begin(), colors.end(), color);
    return *this;
}

// Winding and normals must turn together, or the visible side would be lit as if it faced away.
MeshDraft& MeshDraft::FlipFaces() {
    FlipTriangles();
    return FlipNormals();
}

MeshDraft& MeshDraft::FlipTriangles() {
    // Swapping two corners reverses the winding: 0 1 2 becomes 1 0 2. The vertices stay where they
    // are, so the normals do not change.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i], triangles[i + 1]);
    return *this;
}

MeshDraft& MeshDraft::FlipNormals() {
    for (auto& n : normals) n = -n;
    return *this;
}

// The front looks along length x width: width +x with length +z gives a quad facing +y. In the UVs
// u runs along width and v along length.
MeshDraft MeshDraft::Quad(const Vector3& origin, const Vector3& width, const Vector3& length,
                          bool generateUV) {
    MeshDraft d("Quad");
    const Vector3 c0 = origin, c1 = origin + length, c2 = origin + width + length,
                  c3 = origin + width;
    if (generateUV)
        d.AddQuad(c0, c1, c2, c3, {0, 0}, {0, 1}, {1, 1}, {1, 0});
    else
        d.AddQuad(c0, c1, c2, c3);
    return d;
}

// Stands centred on the origin with its axis along y; fewer than 3 segments are raised to 3.
MeshDraft MeshDraft::Cylinder(float radius, int segments, float height, bool generateUV) {
    segments = std::max(segments, 3);
    MeshDraft d("Cylinder");
    d.Reserve((segments + 1) * 2 + segments * 2, segments * 12);
    const float half = height * 0.5f;
    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    // Side: a ring of segments + 1 vertex pairs (the seam is doubled for the UVs). Going round
    // from +x towards +z keeps the outside in front (see the winding rule).
    for (int i = 0; i <= segments; ++i) {
        const float a = step * static_cast<float>(i);
        const Vector3 n(std::cos(a), 0.0f, std::sin(a));
        const float u = generateUV ? static_cast<float>(i) / static_cast<float>(segments) : 0.0f;
        d.PushVertex(Vector3(n.x * radius, -half, n.z * radius), n,
                     generateUV ? Vector2(u, 0.0f) : Vector2(0.0f));
        d.PushVertex(Vector3(n.x * radius, half, n.z * radius), n,
                     generateUV ? Vector2(u, 1.0f) : Vector2(0.0f));
    }
    for (int i = 0; i < segments; ++i) {
        // Bottom vertices have even numbers and top ones odd, so column 1 uses 2, 3 and the next
        // pair 4, 5. The doubled last pair lets the final column close the ring without wrapping.
        const int b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        d.triangles.insert(d.triangles.end(), {b0, t0, t1, b0, t1, b1});
    }
    // Caps as fans around a centre vertex.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? half : -half;
        const Vector3 n(0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f);
        // The caps get vertices of their own because their normals point along y, while those of
        // the side point outwards.
        const int centre = d.vertexCount();
        d.PushVertex(Vector3(0.0f, y, 0.0f), n, generateUV ? Vector2(0.5f) : Vector2(0.0f));
        for (int i = 0; i < segments; ++i) {
            const float a = step * static_cast<float>(i);
            const float c = std::cos(a), s = std::sin(a);
            d.PushVertex(Vector3(c * radius, y, s * radius), n,
                         generateUV ? Vector2(0.5f + 0.5f * c, 0.5f + 0.5f * s) : Vector2(0.0f));
        }
        for (int i = 0; i < segments; ++i) {
            // The cap ring has no doubled vertex, so the remainder leads the last triangle back to
            // the first. Its UVs form a disc, which has no seam.
            const int a = centre + 1 + i, b = centre + 1 + (i + 1) % segments;
            // The two caps are seen from opposite sides, so their corner orders are opposite.
            if (cap == 0)
                d.triangles.insert(d.triangles.end(), {centre, b, a});
            else
                d.triangles.insert(d.triangles.end(), {centre, a, b});
        }
    }
    return d;
}

// At least 3 segments around and 2 from pole to pole are used, the least that encloses a volume.
MeshDraft MeshDraft::Sphere(float radius, int horizontalSegments, int verticalSegments,
                            bool generateUV) {
    const int hs = std::max(horizontalSegments, 3);
    const int vs = std::max(verticalSegments, 2);
    MeshDraft d("Sphere");
    d.Reserve((hs + 1) * (vs + 1), hs * vs * 6);
    // Rings from the north pole (ring 0) to the south pole (ring vs); each ring has hs + 1
    // vertices so that the UV seam can be doubled.
    for (int r = 0; r <= vs; ++r) {
        const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(vs);
        const float y = std::cos(polar), ringRadius = std::sin(polar);
        for (int s = 0; s <= hs; ++s) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(hs);
            // A unit vector from the centre serves as the normal and, times the radius, as the
            // position, which makes the shading smooth. At the poles the ring shrinks to one
            // point, but its vertices keep different u values.
            const Vector3 n(ringRadius * std::cos(a), y, ringRadius * std::sin(a));
            const Vector2 t = generateUV
                                  ? Vector2(static_cast<float>(s) / static_cast<float>(hs),
                                            1.0f - static_cast<float>(r) / static_cast<float>(vs))
                                  : Vector2(0.0f);
            d.PushVertex(n * radius, n, t);
        }
    }
    const int row = hs + 1;
    for (int r = 0; r < vs; ++r) {
        for (int s = 0; s < hs; ++s) {
            // With hs = 3 a row has 4 vertices, so the cell at r = 1, s = 0 has a = 4, b = 5, c =
            // 8 and e = 9 and gives the triangles 4 5 8 and 5 9 8.
            const int a = r * row + s, b = a + 1, c = a + row, e = c + 1;
            // Skip the zero-area triangles at the poles.
            if (r != 0) d.triangles.insert(d.triangles.end(), {a, b, c});
            if (r != vs - 1) d.triangles.insert(d.triangles.end(), {b, e, c});
        }
    }
    return d;
}

// Centred on the origin. Six faces of four vertices make the 24 reserved: a corner is stored three
// times, once for the normal of each face it touches.
MeshDraft MeshDraft::Hexahedron(float width, float height, float depth, bool generateUV) {
    MeshDraft d("Hexahedron");
    d.Reserve(24, 36);
    const float x = width * 0.5f, y = height * 0.5f, z = depth * 0.5f;
    // Corners: b = bottom, t = top; l/r = -x/+x; n/f = -z/+z (near, far).
    const Vector3 bln(-x, -y, -z), brn(x, -y, -z), blf(-x, -y, z), brf(x, -y, z);
    const Vector3 tln(-x, y, -z), trn(x, y, -z), tlf(-x, y, z), trf(x, y, z);
    // Corners must come clockwise as seen from outside, since the normal follows from their order.
    // Each face gets the whole 0 to 1 UV square whatever its size.
    auto quad = [&](const Vector3& c0, const Vector3& c1, const Vector3& c2, const Vector3& c3) {
        if (generateUV)
            d.AddQuad(c0, c1, c2, c3, {0, 0}, {0, 1}, {1, 1}, {1, 0});
        else
            d.AddQuad(c0, c1, c2, c3);
    };
    quad(bln, tln, trn, brn);  // -z
    quad(brf, trf, tlf, blf);  // +z
    quad(blf, tlf, tln, bln);  // -x
    quad(brn, trn, trf, brf);  // +x
    quad(tln, tlf, trf, trn);  // +y
    quad(blf, bln, brn, brf);  // -y
    return d;
}

// Joins two closed loops point by point; with unequal lengths the extra points are ignored, and
// fewer than 2 pairs give an empty draft. A stretch running along +x with upper above lower faces
// +z.
MeshDraft MeshDraft::FlatBand(std::span<const Vector3> lower, std::span<const Vector3> upper,
                              bool generateUV) {
    MeshDraft d("FlatBand");
    const size_t n = std::min(lower.size(), upper.size());
    if (n < 2) return d;
    d.Reserve(static_cast<int>(n * 4), static_cast<int>(n * 6));
    for (size_t i = 0; i < n; ++i) {
        // The remainder closes the band: with 4 points the last quad joins point 3 to point 0, so
        // the first point must not be repeated at the end.
        const size_t j = (i + 1) % n;
        // Here u runs from 0 to 1 on every quad, not once around the whole band.
        if (generateUV)
            d.AddQuad(lower[i], lower[j], upper[j], upper[i], {0, 0}, {1, 0}, {1, 1}, {0, 1});
        else
            d.AddQuad(lower[i], lower[j], upper[j], upper[i]);
    }
    return d;
}

}  // namespace engine
