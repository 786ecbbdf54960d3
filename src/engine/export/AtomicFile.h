#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes a whole file through a temporary file beside it that is renamed over the target, so
// the target is either its old content or the complete new one, never a part.
class AtomicFile {
  public:
    // The failure's text ("No such file or directory"), or nothing on success.
    static std::optional<std::string> Write(const std::string& path, std::string_view bytes);
};

}  // namespace engine
