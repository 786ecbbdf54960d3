#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace Tovrin {

// The furniture templates of the interior scene, one per module of the starter set: a root on
// the "Module" layer named after the module with a box collider around it for picking, its
// parts "Part0", "Part1", ... (one mesh and material per colour of the module), and the joint
// objects "LJoint", "RJoint" and "FJoint", each a Join with a small sphere collider on the "Join"
// layer. Copies go through ModulePlacementHooks::prepareModule.
engine::Template ModuleTemplate(const std::string& prefab);
// Registers every starter module as "InteriorModules/" + its name. Adding them again does
// nothing new.
void RegisterModuleTemplates();

}  // namespace Tovrin
