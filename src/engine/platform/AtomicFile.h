#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes a whole file through a temporary file beside it that is flushed to disk and renamed
// over the target, so the target is either its old content or the complete new one, never a part.
class AtomicFile {
  public:
    struct Options {
        // An existing target is an error ("File exists") and stays untouched.
        bool keepExisting = false;
        // Readable by the owner only (private storage); else an ordinary document under the umask.
        bool ownerOnly = false;
        // Flushed to disk before the rename, so that a crash leaves the old or the new content.
        bool durable = true;
    };

    // The failure's text ("No such file or directory"), or nothing on success.
    static std::optional<std::string> Write(const std::string& path, std::string_view bytes);
    static std::optional<std::string> Write(const std::string& path, std::string_view bytes,
                                            const Options& options);
};

}  // namespace engine
