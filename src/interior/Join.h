#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/TextLabel.h"

namespace Corvane::Designer {

class ProceduralBuilding;

// A joint of a module: a marker child ("LJoint", "RJoint" at the two back corners, "FJoint" at
// the front) with a collider on the joint layer, so that other modules find it with a sphere
// overlap. The static operations snap a module being placed; each either turns and moves the
// module's transform and returns true, or leaves it untouched and returns false.
//
// World positions, metres, Y up; the floor of the interior scene is at y = 0.
class Join : public engine::Behaviour {
  public:
    engine::Color gizmoColor{1.0f, 0.92f, 0.016f, 1.0f};
    // The module standing at this joint; a taken joint is never snapped to.
    engine::Ref<engine::GameObject> takenBy;
    engine::Ref<engine::TextLabel> debugText;
    // The building shell whose inner room outlines keep modules inside; found on first use.
    static inline engine::Ref<ProceduralBuilding> proceduralBuilding;

    // Puts the midpoint of the back joints on the nearest wall hit by nine rays cast around
    // mousePos (at y 0.1) within wallDetectionRadius, the module's front facing away from the
    // wall. angleToAvoidWall is not used: the nearest wall is taken whatever the view.
    static bool SnapToWalls(int wallMask, engine::Transform* obj, engine::Vector3 mousePos,
                            float wallDetectionRadius, float angleToAvoidWall);
    // Moves a module whose origin stands in a room, and whose back joint sticks out of it, so
    // that the joint lies on the room's nearest inner wall edge (left joint first, then right).
    static bool SnapInsideRoom(engine::Transform* obj);
    // Turns the module like the free joint of another module nearest to its origin (found around
    // any of its own joints) and moves its own joint onto it. mousePos is not read.
    static bool SnapToJointsLeftRight(int jointMask, engine::Transform* obj,
                                      engine::Vector3 mousePos, float jointDetectionRadius);
    // The same with a free "FJoint" that faces one of the module's own joints (forward axes 120
    // degrees or more apart); the module is turned to face it. mousePos is not read.
    static bool SnapToJointsFacing(int jointMask, engine::Transform* obj, engine::Vector3 mousePos,
                                   float jointDetectionRadius);
    // The heading of obj's forward axis about the up axis from +z, in degrees, plus angleAddY,
    // brought up into 0..360 when negative: +z 0, +x 90, -x -90 (270 with nothing added).
    static float GetObjectAngleY(const engine::Transform* obj, float angleAddY);
};

}  // namespace Corvane::Designer
