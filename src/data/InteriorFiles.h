#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Corvane::Designer {

// The furniture file of a project, "Interior/<project>.json", follows the project's file when it
// is renamed, duplicated or deleted. A project without furniture has no such file: nothing is
// carried then.
struct InteriorFiles {
    // Old and new id of each floor of a duplicated project.
    using FloorIdChanges = std::vector<std::pair<std::string, std::string>>;

    static void Rename(const std::string& project, const std::string& newName);
    // The copy gets the same furniture on the same floors, which carry new ids in the copy.
    static void Copy(const std::string& project, const std::string& copy,
                     const FloorIdChanges& floorIds);
    static void Delete(const std::string& project);
};

}  // namespace Corvane::Designer
