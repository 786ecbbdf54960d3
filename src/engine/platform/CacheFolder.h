#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Files the program can always make again (pictures, shader programs), kept between runs in the
// private storage folder's "Cache" folder. Off until the program turns it on, so that tests and
// tools in the same process never write into a user's storage. Every file carries its length and
// checksum: a short or damaged file reads as missing and is made again, never trusted.
// Names are chosen by the program (with a version key), never taken from outside input.
class CacheFolder {
  public:
    static void Enable(bool on);
    static bool enabled();
    // Where the files go: "<storage>/Cache" unless set (tests).
    static void SetFolder(const std::string& folder);

    // The bytes stored under `name`; nothing when off, missing or damaged.
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& name);
    // Stores `bytes` under `name` (through a temporary file and a rename, so a reader never sees
    // half a file). False when off or the file cannot be written.
    static bool Write(const std::string& name, std::span<const std::uint8_t> bytes);
};

}  // namespace engine
