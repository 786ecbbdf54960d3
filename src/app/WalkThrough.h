#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class FirstPersonRig;
class MeshCollider;
}  // namespace engine

namespace Corvane::Designer::Cameras {
class CameraController;
}

namespace Tovrin {

// The walk through the plan's building, on the walker's object: while it is active the walker
// stands in the largest room, facing along its longer side (without rooms, at the plan's origin
// facing +z), the walls and exterior walls it sees stop it (the colliders it needs are added for
// the walk and removed after it, so that they never catch the plan view's pointer rays) and the
// stick is shown.
class WalkThrough : public engine::Behaviour {
  public:
    engine::Ref<engine::FirstPersonRig> rig;
    engine::Ref<Corvane::Designer::Cameras::CameraController> look;
    // The on-screen stick, shown while walking.
    engine::Ref<engine::GameObject> stick;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void AddWallColliders();
    void RemoveWallColliders();
    void PlaceInLargestRoom();

    std::vector<engine::Ref<engine::MeshCollider>> added_;
    // Where the walk began and where the walker is, written for the window tests.
    std::string positionFile_;
    std::string startLine_;
};

}  // namespace Tovrin
