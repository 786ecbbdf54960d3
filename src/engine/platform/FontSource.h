#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The one place that finds and reads the app's font (DejaVu Sans), for the interface drawer and
// for text labels in the scene. Folders are searched in order: $VEXLO_FONT_DIR, the built-in
// resources' "Fonts" folder (a build that ships its own copy), then the system's DejaVu folder
// (Debian's fonts-dejavu-core).
class FontSource {
  public:
    enum class Style { Regular, Bold };

    // The file name of a style: "DejaVuSans.ttf", "DejaVuSans-Bold.ttf".
    static const char* FileName(Style style);
    // The folders searched, in order.
    static std::vector<std::string> SearchFolders();
    // The first file of `style` in the search folders; empty when there is none.
    static std::string Find(Style style);
    // The bytes of that file, read once per path and kept for the whole run (users may point
    // into them for as long as the program lives); null when no file is found or it is empty.
    static std::shared_ptr<const std::vector<std::uint8_t>> Load(Style style);
};

}  // namespace engine
