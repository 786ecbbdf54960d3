#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// Walks its object over a level floor at eye height, as a person would: the move input (from a
// stick and from W/A/S/D or the arrow keys) goes along the object's facing, flattened, and the
// body (a vertical cylinder of `radius`) stops at the colliders of `collisionMask` and slides
// along them. The body is probed at `kneeHeight` and `chestHeight` above the floor: a wall blocks
// if either probe meets it, so a door's hole (open at both heights) lets the walker through while
// the wall under a window does not. Turning is left to whatever sets the object's rotation.
class FirstPersonRig : public Behaviour {
  public:
    // Metres per second at full input.
    float moveSpeed = 1.6f;
    float radius = 0.3f;
    // Heights above the floor: the eye (the object's own height), and the two probes.
    float eyeHeight = 1.6f;
    float kneeHeight = 0.4f;
    float chestHeight = 1.2f;
    // Layers of the colliders the body stops at.
    int collisionMask = ~0;
    // Reads W/A/S/D and the arrow keys.
    bool keyboard = true;
    // The stick's value each frame: x to the right, y forward, each in -1..1. Optional.
    std::function<Vector2()> moveInput;

    void Update() override;

    // Places the walker's feet at `feet`, looking along `yawDegrees` (0 looks along +z).
    void PlaceAt(const Vector3& feet, float yawDegrees);
    // The move input of this frame, stick and keys together, at most 1 long.
    Vector2 CurrentInput() const;
    // Where the feet end when they try to go from `feet` by `delta` (horizontal), stopped and
    // slid along what blocks them. Works without a frame loop.
    Vector3 Move(const Vector3& feet, const Vector3& delta) const;
    Vector3 feet() const;

  private:
    // The distance, along the unit horizontal `dir`, from the body's surface to the nearest
    // blocking surface within `reach`, and that surface's normal; false when nothing is there.
    bool Probe(const Vector3& feet, const Vector3& dir, float reach, float& distance,
               Vector3& normal) const;
};

}  // namespace engine
