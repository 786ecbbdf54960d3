/*
 * Draws the flat plan symbol of an opening as a mesh of thin upward-facing quads. CreateDraft
 * starts with the jambs and adds the lines of the given type, each helper ending in AddFlat, which
 * settles the winding. Generate derives depth and height from the build settings and replaces the
 * mesh only when the resulting shape differs from the last one built. Material and visibility are
 * set separately and leave the mesh alone.
 */
#include "editor/OpeningPlanMark.h"

#include <algorithm>
#include <cmath>

#include "building/MeshHolder.h"
#include "engine/core/GameObject.h"

namespace Tovrin {

using engine::MeshDraft;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr int kSwingSegments = 16;
constexpr float kDash = 0.12f;
constexpr float kDashGap = 0.08f;

// A flat quad at height y whose front looks up, whichever way its corners run.
void AddFlat(MeshDraft& d, float y, Vector2 a, Vector2 b, Vector2 c, Vector2 e) {
    const Vector3 p0(a.x, y, a.y), p1(b.x, y, b.y), p2(c.x, y, c.y), p3(e.x, y, e.y);
    const Vector3 up(0.0f, 1.0f, 0.0f);
    // The sign of y tells which way the corners run. For (0, 0), (1, 0), (1, 1) in x and z it is
    // -1, so the order is reversed to keep the front on top.
    if (glm::cross(p1 - p0, p2 - p0).y >= 0.0f)
        d.AddQuad(p0, p1, p2, p3, up);
    else
        d.AddQuad(p0, p3, p2, p1, up);
}

// A line from a to b drawn `thickness` wide, its ends square.
void AddLine(MeshDraft& d, float y, Vector2 a, Vector2 b, float thickness) {
    const Vector2 along = b - a;
    const float length = glm::length(along);
    // Too short a line has no usable direction and would divide by almost zero below; written this
    // way, the test also rejects NaN.
    if (!(length > 1e-6f)) return;
    const Vector2 side = Vector2(-along.y, along.x) * (thickness * 0.5f / length);
    AddFlat(d, y, a + side, b + side, b - side, a - side);
}

// The quarter circle a door's free edge runs along, around its hinge at the origin, from the
// closed leaf along +x to the open one along -z.
void AddSwing(MeshDraft& d, float y, float radius, float thickness) {
    const float inner = std::max(radius - thickness * 0.5f, 0.0f);
    const float outer = radius + thickness * 0.5f;
    for (int i = 0; i < kSwingSegments; ++i) {
        // Each segment spans 90 / 16 = 5.625 degrees and starts at the angle where the previous
        // one ended, leaving no gaps.
        const float a0 = engine::Mathf::PI * 0.5f * static_cast<float>(i) / kSwingSegments;
        const float a1 = engine::Mathf::PI * 0.5f * static_cast<float>(i + 1) / kSwingSegments;
        const Vector2 r0(std::cos(a0), -std::sin(a0)), r1(std::cos(a1), -std::sin(a1));
        AddFlat(d, y, r0 * inner, r0 * outer, r1 * outer, r1 * inner);
    }
}

// The two ends of the opening, across the whole wall.
void AddJambs(MeshDraft& d, float y, float width, float halfDepth, float thickness) {
    // Half of one jamb's thickness. Width 0.9 gives jambs at 0 to 0.06 and 0.84 to 0.9; at width
    // 0.08 they thin to 0.04 each and meet without overlapping.
    const float t = std::min(thickness, width * 0.5f) * 0.5f;
    AddLine(d, y, {t, -halfDepth}, {t, halfDepth}, t * 2.0f);
    AddLine(d, y, {width - t, -halfDepth}, {width - t, halfDepth}, t * 2.0f);
}

// Dashes start every 0.2, and the last is cut at the width: for 0.9 it runs from 0.8 to 0.9.
void AddDashes(MeshDraft& d, float y, float width, float z, float thickness) {
    for (float x = 0.0f; x < width; x += kDash + kDashGap)
        AddLine(d, y, {x, z}, {std::min(x + kDash, width), z}, thickness);
}
}  // namespace

MeshDraft OpeningPlanMark::CreateDraft(OpeningType type, float width, float halfDepth, float y) {
    MeshDraft d("PlanMark");
    // An infinite width would also keep the dash loop from ending.
    if (!(width > 0.0f) || !std::isfinite(width)) return d;
    // At this minimum, edge is 0.03 and the two frame lines of a window just touch at the centre.
    halfDepth = std::max(halfDepth, LineWidth);
    const float edge = halfDepth - LineWidth * 0.5f;
    AddJambs(d, y, width, halfDepth, LineWidth);
    switch (type) {
        case OpeningType::Door:
            AddLine(d, y, {LineWidth * 0.5f, 0.0f}, {LineWidth * 0.5f, -width}, LineWidth);
            AddSwing(d, y, width, LineWidth * 0.5f);
            break;
        case OpeningType::Window:
            AddLine(d, y, {0.0f, edge}, {width, edge}, LineWidth);
            AddLine(d, y, {0.0f, -edge}, {width, -edge}, LineWidth);
            AddLine(d, y, {0.0f, 0.0f}, {width, 0.0f}, LineWidth * 0.5f);
            break;
        case OpeningType::Opening:
            AddDashes(d, y, width, edge, LineWidth * 0.5f);
            AddDashes(d, y, width, -edge, LineWidth * 0.5f);
            break;
    }
    return d;
}

void OpeningPlanMark::Generate(OpeningType type, float width,
                               const Corvane::Designer::BuildSettings& settings) {
    // The mark is not told which kind of wall it sits in, so the thicker one sets its depth.
    const Shape shape{type, width,
                      std::max(settings.exteriorWallThickness, settings.interiorWallThickness),
                      settings.wallsHeight + Lift};
    // hasMesh_ is needed because a first request could equal the default Shape and would then get
    // no mesh.
    if (hasMesh_ && shape == built_) return;
    built_ = shape;
    hasMesh_ = true;
    Corvane::Designer::MeshHolder::SetMesh(
        mf.get(), CreateDraft(shape.type, shape.width, shape.halfDepth, shape.y));
}

void OpeningPlanMark::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    if (mr && mr->sharedMaterial() != material) mr->SetSharedMaterial(material);
}

void OpeningPlanMark::SetShown(bool shown) {
    // Switches only the renderer, so a hidden mark can still be found and regenerated.
    if (mr && mr->enabled() != shown) mr->SetEnabled(shown);
}

}  // namespace Tovrin
