#pragma once

#include <string>

namespace Tovrin {

// The project the interior scene furnishes, handed over by the project editor, which the
// interior scene replaces.
struct InteriorRequest {
    // The project's name; empty when the editor held a project without a name.
    std::string project;
    // The unique id of the floor shown first; the ground floor when no floor has it.
    std::string floorId;

    static InteriorRequest& Pending();
};

}  // namespace Tovrin
