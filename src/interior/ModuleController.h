#pragma once

#include "engine/math/Math.h"
#include "view/OutlineHandler.h"

namespace Corvane::Designer {

// The root component of a furniture module. Its joints ("LJoint", "RJoint", "FJoint") are direct
// children; children named "remove" are helpers of the level editor and go at start elsewhere.
class ModuleController : public OutlineHandler {
  public:
    // Flags for the placement tool.
    bool snapOnGrid = true;
    bool isGroundTile = false;
    bool isCeilTile = false;
    bool ignoreOtherModuleColliders = false;
    // Euler angles in degrees (x, y, z).
    engine::Vector3 initRotation{0.0f};

    void Start() override;

    engine::Quaternion GetInitRotation() const;
};

}  // namespace Corvane::Designer
