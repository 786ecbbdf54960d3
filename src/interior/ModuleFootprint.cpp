/*
 * Reduces a module to a rectangle on the floor, turned with the module, and tests two such
 * rectangles for overlap. Of derives the axes and half sizes from the joints' world positions, so
 * a footprint is a snapshot that must be taken again after the module moves.
 */
#include "interior/ModuleFootprint.h"

#include <cmath>

namespace Tovrin {

using engine::Vector2;

namespace {

Vector2 Plan(const engine::Vector3& p) {
    return {p.x, p.z};
}

// Half the length of the rectangle's shadow on the axis.
float Reach(const ModuleFootprint& f, Vector2 axis) {
    return f.halfWidth * std::fabs(glm::dot(f.across, axis)) +
           f.halfDepth * std::fabs(glm::dot(f.ahead, axis));
}

}  // namespace

std::optional<ModuleFootprint> ModuleFootprint::Of(const engine::Transform* module) {
    const engine::Transform* l = module->Find("LJoint");
    const engine::Transform* r = module->Find("RJoint");
    const engine::Transform* f = module->Find("FJoint");
    if (!l || !r || !f) return std::nullopt;
    const Vector2 left = Plan(l->position()), right = Plan(r->position());
    const Vector2 front = Plan(f->position());
    const Vector2 backMiddle = (left + right) * 0.5f;
    ModuleFootprint fp;
    fp.halfWidth = engine::Magnitude(right - left) * 0.5f;
    // Back joints that practically coincide give no direction; across then stays +x and the
    // division by zero is avoided.
    if (fp.halfWidth > 1e-5f) fp.across = (right - left) / (2.0f * fp.halfWidth);
    // The front joint may sit off the middle: depth is measured square to the back.
    const Vector2 ahead(-fp.across.y, fp.across.x);
    const float depth = glm::dot(front - backMiddle, ahead);
    // Turned round when the front joint lies on the other side, so that halfDepth is not negative.
    fp.ahead = depth < 0.0f ? -ahead : ahead;
    fp.halfDepth = std::fabs(depth) * 0.5f;
    fp.center = backMiddle + fp.ahead * fp.halfDepth;
    return fp;
}

bool ModuleFootprint::Overlaps(const ModuleFootprint& other, float tolerance) const {
    // Two rectangles are apart exactly when a gap shows along one of their edge directions, so
    // four axes are enough. Half widths of 0.5 with centres 1.0 apart and a tolerance of 0.01 give
    // 1.0 >= 0.99: no overlap.
    const Vector2 axes[] = {across, ahead, other.across, other.ahead};
    const Vector2 gap = other.center - center;
    for (const Vector2& axis : axes)
        if (std::fabs(glm::dot(gap, axis)) >= Reach(*this, axis) + Reach(other, axis) - tolerance)
            return false;
    return true;
}

}  // namespace Tovrin
