/*
 * Passes the app's requests to the page's script and takes two calls back from it. The plain
 * requests convert strings and turn int answers into bool. MountStorage and GuardUnload first
 * store a callback in a function-local static, which the exported functions at the end run when
 * the script calls them.
 */
#include "engine/platform/web/Browser.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

// The page's side, in browser.js.
extern "C" {
void vexlo_browser_mount_storage(const char* folder);
void vexlo_browser_guard_unload();
int vexlo_browser_download(const char* path, const char* name);
char* vexlo_browser_query(const char* name);
int vexlo_browser_software_gpu();
int vexlo_browser_is_online();
int vexlo_browser_open_url(const char* url);
}

namespace engine::web {

namespace {
std::function<void()>& Ready() {
    static std::function<void()> ready;
    return ready;
}
std::function<bool()>& KeepWork() {
    static std::function<bool()> keepWork;
    return keepWork;
}
}  // namespace

void Browser::MountStorage(const std::string& folder, std::function<void()> ready) {
    // Stored before the script is called, so the callback is in place however soon the answer
    // comes.
    Ready() = std::move(ready);
    vexlo_browser_mount_storage(folder.c_str());
}

void Browser::GuardUnload(std::function<bool()> keepWork) {
    // Read before the slot is overwritten: while a callback is held, a later call swaps it without
    // setting up the page's guard again.
    const bool first = !KeepWork();
    KeepWork() = std::move(keepWork);
    if (first) vexlo_browser_guard_unload();
}

bool Browser::Download(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return vexlo_browser_download(path.c_str(), name.c_str()) != 0;
}

std::string Browser::QueryParameter(const std::string& name) {
    char* value = vexlo_browser_query(name.c_str());
    if (!value) return {};
    std::string text(value);
    // The script's string is owned here, so it is copied and then freed.
    std::free(value);
    return text;
}

bool Browser::SoftwareGpu() {
    return vexlo_browser_software_gpu() != 0;
}

bool Browser::IsOnline() {
    return vexlo_browser_is_online() != 0;
}

bool Browser::OpenUrl(const std::string& url) {
    return vexlo_browser_open_url(url.c_str()) != 0;
}

}  // namespace engine::web

// Called by browser.js once the stored folder has been read back.
extern "C" EMSCRIPTEN_KEEPALIVE void vexlo_browser_storage_ready() {
    // Emptying the slot first makes a repeated call do nothing and lets the callback mount again.
    auto ready = std::exchange(engine::web::Ready(), nullptr);
    if (ready) ready();
}

// Called by browser.js as the page is about to go: 1 when there was unsaved work.
extern "C" EMSCRIPTEN_KEEPALIVE int vexlo_browser_keep_work() {
    const auto& keepWork = engine::web::KeepWork();
    return keepWork && keepWork() ? 1 : 0;
}
