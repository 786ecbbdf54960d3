/*
 * Fills, opens up, syncs and closes the temporary file before renaming it, so a failure on the way
 * removes it and leaves the target untouched.
 */
#include "engine/export/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

std::optional<std::string> AtomicFile::Write(const std::string& path, std::string_view bytes) {
    auto text = [](int err) { return std::generic_category().message(err); };
    if (path.empty() || path.back() == '/') return text(EISDIR);
    const size_t slash = path.rfind('/');
    // "out/house.glb" gives "out/", a bare name gives "". The rename needs both files on one file
    // system.
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string temp = dir + ".vexlo-export-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return text(errno);
    // `err` is passed in because close and unlink may overwrite errno.
    auto abandon = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return text(err);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        // A write may take fewer bytes than asked; the loop goes on from there.
        done += static_cast<size_t>(n);
    }
    // mkostemp makes the file private; an exported model is an ordinary document.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return abandon(errno);
    if (::fsync(fd) != 0) return abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);
    return std::nullopt;
}

}  // namespace engine
