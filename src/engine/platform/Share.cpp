/*
 * Hands a file to the user, through a browser download or the desktop's opener, depending on the
 * build.
 */
#include "engine/platform/Share.h"

#include "engine/platform/SystemOpener.h"

#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/Browser.h"
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
bool Share::IsAvailable() {
    return true;
}

bool Share::ShareFile(const std::string& path, const std::string&, const std::string&) {
    return web::Browser::Download(path);
}

void Share::Offer(const std::string& path) {
    web::Browser::Download(path);
}
#else
bool Share::IsAvailable() {
    return SystemOpener::Find().has_value();
}

bool Share::ShareFile(const std::string& path, const std::string&, const std::string&) {
    // Uses the opener's default grace time, so the caller can be held for about half a second.
    return SystemOpener::Open(path);
}

void Share::Offer(const std::string&) {}
#endif

}  // namespace engine
