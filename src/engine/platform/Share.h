#pragma once

#include <string>

namespace engine {

// The platform's share sheet: one file, a subject and a message. The desktop has none, so the
// file goes to the system's opener and the subject and message are not passed on; the browser
// downloads the file.
class Share {
  public:
    // Whether there is any way to share on this device.
    static bool IsAvailable();
    // True once the file was handed over; false when sharing is not available or failed.
    static bool ShareFile(const std::string& path, const std::string& subject,
                          const std::string& text);
    // Hands the user a file the app made for them (an export). The browser downloads it, since
    // its storage is out of the user's reach; elsewhere it stays where it was written.
    static void Offer(const std::string& path);
};

}  // namespace engine
