#pragma once

#include <functional>
#include <string>

namespace engine::web {

// What the page offers the app in the browser build: storage that outlives the page, downloads,
// the browser's own idea of being online, and new tabs. The calls return at once; nothing here
// waits on the browser.
class Browser {
  public:
    // Mounts `folder` on the page's IndexedDB and reads back what an earlier visit kept, then
    // calls `ready` (once; the app must not touch the folder before). From then on, each change
    // under the folder is written back to IndexedDB right after the call that made it.
    static void MountStorage(const std::string& folder, std::function<void()> ready);

    // Before the page goes away (closed, reloaded, left): `keepWork` runs and keeps what is not
    // saved, saying whether there was any; the folder is then written back, and with unsaved work
    // the browser asks the user whether to leave the page.
    static void GuardUnload(std::function<bool()> keepWork);

    // Offers the file at `path` as a download named after its file name. False when it cannot
    // be read.
    static bool Download(const std::string& path);

    // Whether the page's WebGL is drawn by a software rasteriser (a browser without a GPU), which
    // the page's own name for its renderer does not tell.
    static bool SoftwareGpu();

    // The browser's own answer; true does not promise that a server answers.
    static bool IsOnline();

    // The value of `name` in the query of the page's address; empty when it has none.
    static std::string QueryParameter(const std::string& name);

    // Opens `url` in a new tab. False when the browser refused (a pop-up blocker).
    static bool OpenUrl(const std::string& url);
};

}  // namespace engine::web
