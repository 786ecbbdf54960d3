/*
 * Writes bytes to a temporary file in the target's own directory, then renames it over the target,
 * so readers of the path see the old content or the new. The three-argument Write does the work in
 * a fixed order: create, write, optional fsync, close, rename. Once the temporary exists, a
 * failure removes it and returns the errno text.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/platform/WritePause.h"

namespace engine {

namespace {

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// The link itself is examined, so a dangling symlink counts as taken, and so does a path whose
// status can't be read.
bool PathTaken(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

// Creates a new temporary file in `dir` with `mode` (the umask applies, as to any new file);
// mkstemp is not used because it always makes the file private.
int CreateTemporary(const std::string& dir, mode_t mode, std::string& name) {
    static std::atomic<unsigned> counter{0};
    const auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    // O_EXCL refuses an existing name, and the counter then gives the next attempt a new one.
    // Other errors return at once with errno intact.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = dir + ".vexlo-tmp-" + std::to_string(::getpid()) + "-" +
               std::to_string(seed % 1000000007ULL) + "-" + std::to_string(counter++);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::optional<std::string> AtomicFile::Write(const std::string& path, std::string_view bytes) {
    return Write(path, bytes, Options{});
}

std::optional<std::string> AtomicFile::Write(const std::string& path, std::string_view bytes,
                                             const Options& options) {
    if (path.empty() || path.back() == '/') return ErrnoText(EISDIR);
    if (options.keepExisting && PathTaken(path)) return ErrnoText(EEXIST);
    const size_t slash = path.rfind('/');
    // Keeps the trailing slash: "a/b.txt" gives "a/", while "b.txt" gives "", the working
    // directory.
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string temp;
    int fd = CreateTemporary(dir, options.ownerOnly ? 0600 : 0666, temp);
    if (fd < 0) return ErrnoText(errno);
    // Takes the error by value, because close and unlink may overwrite errno.
    auto abandon = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return ErrnoText(err);
    };
    const WritePause pause = WritePause::For(path);
    size_t done = 0;
    pause.At(done);
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, pause.Allowed(done, bytes.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        // A write may accept fewer bytes than asked; the loop resumes from here.
        done += static_cast<size_t>(n);
        pause.At(done);
    }
    if (options.durable && ::fsync(fd) != 0) return abandon(errno);
    const int closed = ::close(fd);
    // Cleared before the check so that abandon can't close the descriptor twice.
    fd = -1;
    if (closed != 0) return abandon(errno);
    if (options.keepExisting && PathTaken(path)) return abandon(EEXIST);
    pause.AtRename();
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);
    return std::nullopt;
}

}  // namespace engine
