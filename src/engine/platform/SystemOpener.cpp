/*
 * Finds xdg-open on PATH and runs it as a child process, watching it briefly to learn whether it
 * failed. A child that outlasts the watch is put on a list kept for the whole process. Each later
 * Open first goes through that list and collects those that have ended, so no thread or signal
 * handler is needed for it.
 */
#include "engine/platform/SystemOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/Browser.h"
#endif

extern char** environ;

namespace engine {

namespace {
// Openers that outlived their grace time; collected later so they do not stay zombies.
std::vector<pid_t>& Running() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapFinished() {
    std::erase_if(Running(), [](pid_t pid) {
        int status = 0;
        // Zero means the child still runs and stays listed. Its own pid means it was just
        // collected, and -1 that it cannot be waited for; both drop it.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}
}  // namespace

std::optional<std::string> SystemOpener::Find() {
    const char* pathVar = std::getenv("PATH");
    if (!pathVar) return std::nullopt;
    std::string_view rest(pathVar);
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        // With "/usr/bin:/bin" the first round takes "/usr/bin" and leaves "/bin"; the last folder
        // has no colon after it and leaves nothing, which ends the loop.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) continue;
        std::string candidate = std::string(dir) + "/xdg-open";
        if (IsExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

bool SystemOpener::Open(const std::string& target, std::chrono::milliseconds grace) {
    ReapFinished();
    std::optional<std::string> opener = Find();
    if (!opener) return false;

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // The opener must never wait for input from the app's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The argument array needs writable characters, so both strings are local copies that live
    // until the spawn is done.
    std::string arg0 = "xdg-open";
    std::string arg1 = target;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, opener->c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;

    const auto deadline = std::chrono::steady_clock::now() + grace;
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // Ended within the grace time: only a normal exit with code 0 counts, so death by a signal
        // is a failure.
        if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR) return false;
        // Checked after waitpid, so even a grace of zero looks at the child once.
        if (std::chrono::steady_clock::now() >= deadline) {
            Running().push_back(pid);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool OpenUrl(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    return web::Browser::OpenUrl(url);
#else
    return SystemOpener::Open(url);
#endif
}

}  // namespace engine
