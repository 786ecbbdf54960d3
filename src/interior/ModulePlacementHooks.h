#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace Tovrin {

// Where the interior scene meets the placement tool that drags and snaps modules. Unset hooks
// do nothing: modules then stay where they were put.
struct ModulePlacementHooks {
    // Called on every new copy of a module template, before its components wake: the tool adds
    // its components to the root and to the "LJoint", "RJoint" and "FJoint" objects.
    static inline std::function<void(engine::GameObject* module)> prepareModule;
    // Called when a module was put on the floor from the catalogue, standing at its first place
    // and turned as it came; the tool may snap it (against a wall, beside another module).
    static inline std::function<void(engine::GameObject* module)> modulePlaced;
};

}  // namespace Tovrin
