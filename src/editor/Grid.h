#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/geometry/Bounds.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {
class Transform;
}

namespace Corvane::Designer {

// The drawing lattice and the reference rectangle of the plan. Stored plan points are
// normalized positions: fractions of the reference rectangle's x and z extent, (0, 0) at its
// minimum corner and (1, 1) at its maximum; values outside 0..1 are points beyond it.
class Grid : public engine::Behaviour {
  public:
    Grid();
    ~Grid() override;
    // What FindObjectOfType<Grid>(includeInactive) gives, without a walk of the scene: every
    // new plan item looks the grid up.
    static Grid* Find(bool includeInactive = false);

    // Values of the shipped editor scene: a 0.1 m lattice and a 50 m x 50 m reference rectangle
    // centred on the origin (x and z from -25 to 25), so a stored (u, v) is at x = 50u - 25,
    // z = 50v - 25.
    static constexpr engine::Vector3 SceneSpace{0.1f, 0.1f, 0.1f};
    static engine::Bounds SceneReferenceBounds() {
        return engine::Bounds(engine::Vector3(0.0f), engine::Vector3(50.0f, 0.0f, 50.0f));
    }
    // Sets space, offset and referenceBounds to the shipped scene's values.
    void ApplySceneDefaults() {
        space = SceneSpace;
        offset = engine::Vector3(0.0f);
        referenceBounds = SceneReferenceBounds();
    }

    // Lattice spacing per axis, world units.
    engine::Vector3 space{1.0f, 1.0f, 1.0f};
    // Added to every lattice point after rounding.
    engine::Vector3 offset{0.0f, 0.0f, 0.0f};
    // Editor-only lattice preview; no effect in the app.
    bool drawGizmo = false;
    // Its world bounding box is the reference rectangle.
    engine::Ref<engine::Renderer> normalizationRenderer;
    // The reference box used while normalizationRenderer is not set (headless set-ups).
    engine::Bounds referenceBounds = SceneReferenceBounds();

    // World box of normalizationRenderer, read anew at each call (referenceBounds without one).
    engine::Bounds GetBounds() const;
    float GetWidth() const { return GetBounds().size().x; }

    // The lattice point nearest to position on all three axes, relative to the grid object's
    // world position; halves go to the even neighbour. A zero spacing leaves that axis as is.
    engine::Vector3 GetNearestPointOnGrid(const engine::Vector3& position) const;
    // (u, v) of p's x and z in the reference rectangle; no clamping. A zero-size rectangle gives
    // non-finite values.
    engine::Vector2 GetNormalizedPosition(const engine::Vector3& p) const;
    // Back to the world: y is the bottom of the reference box.
    engine::Vector3 GetWorldPosition(const engine::Vector2& normalizedPoint) const;
    // GetWorldPosition expressed in obj's local space (null obj: the world position).
    engine::Vector3 GetLocalPosition(const engine::Vector2& normalizedPoint,
                                     const engine::Transform* obj) const;
    // Shared material of the first mesh renderer among the grid's children (null when none).
    std::shared_ptr<engine::Material> Mat() const;
};

}  // namespace Corvane::Designer
