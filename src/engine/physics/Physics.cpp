/*
 * Implements the ray and sphere queries over all registered colliders, together with the geometry
 * of the box, sphere and mesh shapes. Constructing a collider enters it in the registry and
 * destroying it takes it out. A query rejects unusable input, walks the registry, drops what
 * Queryable refuses and calls the virtual test of each remaining shape. Box and mesh shapes find a
 * ray hit in local space and carry the point and normal back to the world, while the sphere works
 * in world space throughout. Distances are measured along the ray, which relies on a direction of
 * unit length.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
bool Queryable(const Collider* c, int layerMask) {
    // The object is checked first because the layer test below dereferences it.
    if (!c->gameObject() || c->IsDestroyed()) return false;
    if (!c->isActiveAndEnabled()) return false;
    if (c->isTrigger && !Physics::queriesHitTriggers) return false;
    const int layer = c->gameObject()->layer;
    // A layer is a bit position in the mask, so layer 3 tests the bit with value 8. Shifting by a
    // negative count or by 32 and more is undefined, hence the range check.
    if (layer < 0 || layer > 31) return false;
    return (layerMask & (1 << layer)) != 0;
}

bool FiniteVec(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Slab test of a world box; entry distance (0 when starting inside), or none.
std::optional<float> RayBox(const Ray& ray, const Vector3& mn, const Vector3& mx, float maxDist) {
    // The interval [t0, t1] starts as the whole permitted ray and is cut down by each axis; once
    // it is empty the ray misses.
    float t0 = 0.0f, t1 = maxDist;
    for (int a = 0; a < 3; ++a) {
        const float o = ray.origin[a], d = ray.direction[a];
        // A ray parallel to this pair of faces either stays between them or never gets there, and
        // dividing by d would blow up.
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[a] || o > mx[a]) return std::nullopt;
            continue;
        }
        float ta = (mn[a] - o) / d, tb = (mx[a] - o) / d;
        // A negative direction component reaches the max face first, so the two distances trade
        // places.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return std::nullopt;
    }
    return t0;
}
}  // namespace

// The derived part does not exist yet at this point; the registry stores only the pointer and
// calls no virtual method.
Collider::Collider() {
    ColliderRegistry::Instance().Add(this);
}

// Removal needs only the stored slot, which is still alive although the derived part is already
// destroyed.
Collider::~Collider() {
    ColliderRegistry::Instance().Remove(this);
}

// ---- BoxCollider ----

Bounds BoxCollider::bounds() const {
    return TransformBounds(transform()->localToWorldMatrix(), Bounds(center, size));
}

std::optional<Collider::Hit> BoxCollider::IntersectRay(const Ray& ray, float maxDistance) const {
    // In local space the box is axis-aligned; distances are measured back in world space.
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const Matrix4x4 toLocal = glm::inverse(toWorld);
    const Vector3 o = MultiplyPoint3x4(toLocal, ray.origin);
    // The direction is deliberately not normalised, so one t names the same point in both spaces.
    // Under a uniform scale of 2 the local direction has length 0.5.
    const Vector3 d = MultiplyVector(toLocal, ray.direction);
    // The absolute value keeps mn at or below mx when a size component is negative.
    const Vector3 half = glm::abs(size) * 0.5f;
    const Vector3 mn = center - half, mx = center + half;
    // The near limit starts below zero rather than at it, so that a negative result later reveals
    // an origin inside the box.
    float tNear = -Physics::Infinity, tFar = Physics::Infinity;
    int nearAxis = -1, farAxis = -1;
    float nearSign = 0.0f, farSign = 0.0f;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < mn[a] || o[a] > mx[a]) return std::nullopt;
            continue;
        }
        float ta = (mn[a] - o[a]) / d[a], tb = (mx[a] - o[a]) / d[a];
        // The min face has an outward normal of -1 on this axis and the max face +1. The signs are
        // swapped along with the distances.
        float sa = -1.0f, sb = 1.0f;
        if (ta > tb) {
            std::swap(ta, tb);
            std::swap(sa, sb);
        }
        if (ta > tNear) {
            tNear = ta;
            nearAxis = a;
            nearSign = sa;
        }
        if (tb < tFar) {
            tFar = tb;
            farAxis = a;
            farSign = sb;
        }
    }
    if (tNear > tFar || tFar < 0.0f) return std::nullopt;
    // From the centre of a box spanning -1 to 1, a ray along +x has tNear -1 and tFar 1, so it
    // hits at 1 with the outward normal +x.
    const bool inside = tNear < 0.0f;
    const float t = inside ? tFar : tNear;
    const int axis = inside ? farAxis : nearAxis;
    // No axis was chosen if the local direction was near zero on all three.
    if (axis < 0) return std::nullopt;
    Vector3 nLocal(0.0f);
    nLocal[axis] = inside ? farSign : nearSign;
    const Vector3 worldPoint = MultiplyPoint3x4(toWorld, o + d * t);
    // Projecting onto the world ray gives a distance in the same units as maxDistance, so the
    // limit is applied here and not in local space.
    const float dist = glm::dot(worldPoint - ray.origin, ray.direction);
    if (dist < 0.0f || dist > maxDistance) return std::nullopt;
    // Normals transform by the inverse transpose, which keeps them perpendicular to the face under
    // uneven scale. toLocal is already the inverse, and w = 0 leaves out the translation.
    Vector3 n = Normalized(Vector3(glm::transpose(toLocal) * Vector4(nLocal, 0.0f)));
    return Hit{dist, n};
}

bool BoxCollider::OverlapsSphere(const Vector3& c, float radius) const {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const Matrix4x4 toLocal = glm::inverse(toWorld);
    const Vector3 local = MultiplyPoint3x4(toLocal, c);
    const Vector3 half = glm::abs(size) * 0.5f;
    // Clamping each coordinate gives the nearest point of the local box. A centre inside clamps to
    // itself, so its distance is about zero and it overlaps.
    const Vector3 closest = glm::clamp(local, center - half, center + half);
    const Vector3 world = MultiplyPoint3x4(toWorld, closest);
    // The comparison is made in world space because the radius is a world length.
    return SqrMagnitude(world - c) <= radius * radius;
}

// ---- SphereCollider ----

Vector3 SphereCollider::worldCenter() const {
    return transform()->TransformPoint(center);
}

float SphereCollider::worldRadius() const {
    const Vector3 s = glm::abs(transform()->lossyScale());
    // The largest axis scale is used so that the shape stays a sphere: radius 0.5 under scale (1,
    // 3, 2) becomes 1.5.
    return std::fabs(radius) * std::max(s.x, std::max(s.y, s.z));
}

Bounds SphereCollider::bounds() const {
    return Bounds(worldCenter(), Vector3(worldRadius() * 2.0f));
}

std::optional<Collider::Hit> SphereCollider::IntersectRay(const Ray& ray, float maxDistance) const {
    const Vector3 c = worldCenter();
    const float r = worldRadius();
    const Vector3 oc = ray.origin - c;
    // With a unit direction, the hits solve t*t + 2*b*t + cc = 0. Starting 5 units before the
    // centre of a sphere of radius 1, b is -5, cc is 24 and disc is 1, so the near hit is at 4.
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    const float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    const float s = std::sqrt(disc);
    float t = -b - s;
    if (t < 0.0f) t = -b + s;  // origin inside: the far side
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    const Vector3 p = ray.GetPoint(t);
    // The normal points away from the centre even when the ray starts inside.
    return Hit{t, Normalized(p - c)};
}

bool SphereCollider::OverlapsSphere(const Vector3& c, float r) const {
    const float sum = worldRadius() + r;
    // Comparing squares avoids a root; spheres that just touch count as overlapping.
    return SqrMagnitude(worldCenter() - c) <= sum * sum;
}

// ---- MeshCollider ----

Bounds MeshCollider::bounds() const {
    // Without a mesh the box shrinks to a point at the object's position.
    if (!sharedMesh) return Bounds(transform()->position(), Vector3(0.0f));
    return TransformBounds(transform()->localToWorldMatrix(), sharedMesh->bounds);
}

std::optional<Collider::Hit> MeshCollider::IntersectRay(const Ray& ray, float maxDistance) const {
    if (!sharedMesh || sharedMesh->triangles.empty()) return std::nullopt;
    const Bounds wb = bounds();
    // The small margin keeps a flat mesh, whose box may have no thickness on one axis, from being
    // lost to rounding.
    if (!RayBox(ray, wb.min() - Vector3(1e-4f), wb.max() + Vector3(1e-4f), maxDistance))
        return std::nullopt;
    // Triangles are tested in local space; the ray is moved there once.
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const Matrix4x4 toLocal = glm::inverse(toWorld);
    const Vector3 o = MultiplyPoint3x4(toLocal, ray.origin);
    const Vector3 d = MultiplyVector(toLocal, ray.direction);
    const auto& v = sharedMesh->vertices;
    const auto& tri = sharedMesh->triangles;
    const int count = static_cast<int>(v.size());
    float bestT = Physics::Infinity;
    Vector3 bestN(0.0f);
    // The bound i + 2 leaves out an incomplete triple at the end of the index list.
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const int ia = tri[i], ib = tri[i + 1], ic = tri[i + 2];
        // A triangle that refers to a vertex outside the array is skipped, so the reads below stay
        // in range.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        // Moller-Trumbore, both sides.
        const Vector3 e1 = v[ib] - v[ia], e2 = v[ic] - v[ia];
        const Vector3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        // A determinant near zero means that the ray runs parallel to the triangle's plane or the
        // triangle has no area.
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const Vector3 s = o - v[ia];
        const float u = glm::dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        const Vector3 q = glm::cross(s, e1);
        const float w = glm::dot(d, q) * inv;
        // u and w are the weights of the second and third corner, and the first gets 1 - u - w.
        // With u = 0.7 and w = 0.5 that is -0.2, so the point lies outside.
        if (w < 0.0f || u + w > 1.0f) continue;
        const float t = glm::dot(e2, q) * inv;
        // t is comparable between triangles because they share one local ray. On a tie the earlier
        // triangle stays.
        if (t < 0.0f || t >= bestT) continue;
        bestT = t;
        // Left at its raw length, since only the winning normal is normalised after the loop.
        bestN = glm::cross(e1, e2);
    }
    if (bestT == Physics::Infinity) return std::nullopt;
    const Vector3 worldPoint = MultiplyPoint3x4(toWorld, o + d * bestT);
    const float dist = glm::dot(worldPoint - ray.origin, ray.direction);
    if (dist < 0.0f || dist > maxDistance) return std::nullopt;
    Vector3 n = Normalized(Vector3(glm::transpose(toLocal) * Vector4(bestN, 0.0f)));
    // Report the side the ray came from.
    if (glm::dot(n, ray.direction) > 0.0f) n = -n;
    return Hit{dist, n};
}

bool MeshCollider::OverlapsSphere(const Vector3& c, float radius) const {
    if (!sharedMesh) return false;
    const Bounds wb = bounds();
    // The triangles lie within the world box, so a sphere that misses the box cannot reach them.
    if (wb.SqrDistance(c) > radius * radius) return false;
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const auto& v = sharedMesh->vertices;
    const auto& tri = sharedMesh->triangles;
    const int count = static_cast<int>(v.size());
    const float r2 = radius * radius;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const int ia = tri[i], ib = tri[i + 1], ic = tri[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        const Vector3 a = MultiplyPoint3x4(toWorld, v[ia]);
        const Vector3 b = MultiplyPoint3x4(toWorld, v[ib]);
        const Vector3 cc = MultiplyPoint3x4(toWorld, v[ic]);
        // Closest point on triangle (by regions).
        const Vector3 ab = b - a, ac = cc - a, ap = c - a;
        const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
        Vector3 closest;
        if (d1 <= 0 && d2 <= 0) {
            closest = a;
        } else {
            const Vector3 bp = c - b;
            const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
            const Vector3 cp = c - cc;
            const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
            // These are the unscaled weights of corners a, b and c for the centre's projection
            // onto the plane. One that is zero or negative puts the projection on or beyond the
            // edge opposite that corner.
            const float vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
            if (d3 >= 0 && d4 <= d3) {
                closest = b;
            } else if (d6 >= 0 && d5 <= d6) {
                closest = cc;
            } else if (vc <= 0 && d1 >= 0 && d3 <= 0) {
                // The quotient is the fraction of the way from a to b: with d1 = 3 and d3 = -1 it
                // is 0.75.
                closest = a + ab * (d1 / (d1 - d3));
            } else if (vb <= 0 && d2 >= 0 && d6 <= 0) {
                closest = a + ac * (d2 / (d2 - d6));
            } else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
                closest = b + (cc - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
            } else {
                const float denom = 1.0f / (va + vb + vc);
                // The projection falls inside the face. Dividing by the sum makes the weights add
                // up to 1, with a taking the remainder.
                closest = a + ab * (vb * denom) + ac * (vc * denom);
            }
        }
        if (SqrMagnitude(closest - c) <= r2) return true;
    }
    // Only the surface is tested, so a sphere floating inside a closed mesh without reaching a
    // triangle does not overlap.
    return false;
}

// ---- Queries ----

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, int layerMask) {
    return Raycast(Ray(origin, direction), maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    // NaN would slip through the later comparisons, and a zero direction has no hit to find. An
    // infinite maxDistance is allowed.
    if (!FiniteVec(ray.origin) || !FiniteVec(ray.direction) || ray.direction == Vector3(0.0f) ||
        std::isnan(maxDistance) || maxDistance < 0.0f)
        return std::nullopt;
    std::optional<RaycastHit> best;
    ColliderRegistry::Instance().ForEach([&](Collider* c) {
        if (!Queryable(c, layerMask)) return;
        // Each hit shortens the ray for the colliders that follow, so farther shapes can be
        // rejected early.
        const float limit = best ? best->distance : maxDistance;
        auto hit = c->IntersectRay(ray, limit);
        // At equal distance the collider created first is kept.
        if (!hit || (best && hit->distance >= best->distance)) return;
        best = RaycastHit{ray.GetPoint(hit->distance), hit->normal, hit->distance, c};
    });
    return best;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (!FiniteVec(ray.origin) || !FiniteVec(ray.direction) || ray.direction == Vector3(0.0f) ||
        std::isnan(maxDistance) || maxDistance < 0.0f)
        return hits;
    // Every collider is tested over the full distance and contributes at most one hit, its
    // nearest.
    ColliderRegistry::Instance().ForEach([&](Collider* c) {
        if (!Queryable(c, layerMask)) return;
        if (auto hit = c->IntersectRay(ray, maxDistance))
            hits.push_back({ray.GetPoint(hit->distance), hit->normal, hit->distance, c});
    });
    // A stable sort leaves hits at equal distance in creation order, which keeps the result
    // repeatable.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    std::vector<Collider*> out;
    // A radius of zero is accepted and tests a single point.
    if (!FiniteVec(center) || !std::isfinite(radius) || radius < 0.0f) return out;
    ColliderRegistry::Instance().ForEach([&](Collider* c) {
        if (!Queryable(c, layerMask)) return;
        // Results follow creation order and are not sorted by distance.
        if (c->OverlapsSphere(center, radius)) out.push_back(c);
    });
    return out;
}

}  // namespace engine
