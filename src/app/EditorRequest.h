#pragma once

#include <string>

namespace Tovrin {

// What the start screen opens in the project editor beneath it once both have started: asked for
// by a screen that leaves for a project (the interior designer's way back).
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
