#pragma once

#include <string>

namespace Corvane::Designer {

// The furniture file of a project, "Interior/<project>.json", follows the project's file when it
// is renamed or deleted. A project without furniture has no such file: nothing happens then.
struct InteriorFiles {
    static void Rename(const std::string& project, const std::string& newName);
    static void Delete(const std::string& project);
};

}  // namespace Corvane::Designer
