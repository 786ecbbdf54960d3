#pragma once

#include <string>

namespace Tovrin {

// What the project editor opens when it loads: asked for by the start screen, which the editor
// scene replaces.
struct EditorRequest {
    enum class Kind { NewProject, OpenProject, OpenSample };
    Kind kind = Kind::NewProject;
    // The project's name; for a sample, the name it is shown under.
    std::string name;
    // A sample's plan text.
    std::string text;

    static EditorRequest& Pending();
};

}  // namespace Tovrin
