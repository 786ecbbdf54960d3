#pragma once

#include <string>
#include <vector>

#include "engine/geometry/MeshDraft.h"
#include "engine/math/Math.h"

namespace Tovrin {

// The starter furniture, built from boxes and cylinders in real-world sizes (metres).
//
// Frame of every module: the origin on the floor at the middle of its footprint, y up, the front
// towards +z and the back (the side that goes against a wall) towards -z. The footprint spans
// x in [-width/2, width/2] and z in [-depth/2, depth/2]; nothing lies below y = 0.
struct ModuleMesh {
    std::string prefab;
    std::string title;
    // The category folder of the catalogue.
    std::string category;
    // Width (x), height (y) and depth (z), measured on the draft.
    engine::Vector3 size{0.0f};
    // How far in front of the front edge a facing module's front meets this one: the half of the
    // room that is kept free between two modules that face each other (negative: the other one
    // slides under, as a chair under a table).
    float facingGap = 0.0f;
    // Colours painted into the vertices: one white material draws the whole module.
    engine::MeshDraft draft;
};

// Every module of the starter set, built on first use.
const std::vector<ModuleMesh>& StarterModules();
// The module of that template name, or null.
const ModuleMesh* FindStarterModule(const std::string& prefab);

// Where the joints of a module sit, in its own frame: the back corners at floor height
// ("LJoint" at -x, "RJoint" at +x) and the middle of the front, `facingGap` ahead of it
// ("FJoint"). All three face the module's front.
engine::Vector3 LeftJointPosition(const ModuleMesh& module);
engine::Vector3 RightJointPosition(const ModuleMesh& module);
engine::Vector3 FrontJointPosition(const ModuleMesh& module);

}  // namespace Tovrin
