#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Built-in resources, addressed by folder and name without extension ("Materials/DashedLine",
// "interior_modules"). Files come from the resources folder shipped with the program; templates
// and other objects built in code are registered under the same kind of path.
class Resources {
  public:
    // The text of a file resource (".json", ".txt" or no extension), if it exists.
    static std::optional<std::string> LoadText(const std::string& path);
    // The bytes of a file resource with any extension (".png" first), if it exists.
    static std::optional<std::string> LoadBytes(const std::string& path);
    // The file behind a resource path, if there is one.
    static std::optional<std::string> FindFile(const std::string& path);
    // Names (without extension) of the file resources directly inside `folder`, sorted.
    static std::vector<std::string> List(const std::string& folder);

    static void RegisterTemplate(const std::string& path, Template t);
    static const Template* LoadTemplate(const std::string& path);

    // The folder searched for file resources. Found at start from VEXLO_RESOURCE_DIR, the folder
    // beside the program, or the source tree; tests may point it elsewhere.
    static const std::string& root();
    static void SetRoot(const std::string& dir);
};

}  // namespace engine
