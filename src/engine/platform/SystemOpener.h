#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

// The desktop's way of opening a file or a web address with the user's preferred program:
// xdg-open, started directly (no shell) with the target as its one argument.
class SystemOpener {
  public:
    // The first executable "xdg-open" in the folders of PATH, if any.
    static std::optional<std::string> Find();

    // Starts the opener on `target`. False when there is no opener, it cannot be started, or it
    // fails within `grace` (xdg-open exits with an error when no program can open the target).
    // An opener still running after `grace` counts as started: some keep running as long as the
    // program they opened.
    static bool Open(const std::string& target,
                     std::chrono::milliseconds grace = std::chrono::milliseconds(500));
};

// Opens a web address with the system. False when there is no opener or it failed.
bool OpenUrl(const std::string& url);

}  // namespace engine
