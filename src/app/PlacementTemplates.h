#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "interior/ModulePlacement.h"

namespace Tovrin {

// The interior scene's placement tool with the scene's settings: the wall and joint layers,
// how near a module snaps, its grid and its ghost look. `camera` null: the main camera. It also
// sets the placement hooks (see PrepareModule and ModulePlaced).
ModulePlacement* AddModulePlacement(engine::Transform* parent, engine::Camera* camera = nullptr);

// A new copy of a module template gets its ModuleController, and its joint objects their Join.
void PrepareModule(engine::GameObject* module);
// A module put down from the catalogue goes to the free spot nearest to where it stands, snapped,
// and is selected.
void ModulePlaced(engine::GameObject* module);

// A joint of a module template: a child of the module's root on the joint layer, with its Join
// and the small sphere other modules find it by.
engine::GameObject* AddModuleJoint(engine::Transform* module, const std::string& name,
                                   engine::Vector3 localPosition);
// The three joints of a box-shaped module facing +z, width along x, depth along z, with its
// origin at the middle of its floor footprint: "LJoint" and "RJoint" at the back corners, "FJoint"
// at the middle of the front.
void AddModuleJoints(engine::Transform* module, float width, float depth);

}  // namespace Tovrin
