/*
 * Reads a file into memory under a size limit that is checked twice: against the reported size
 * where there is one, then against the bytes that really arrive.
 */
#include "app/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace Tovrin {

namespace {
std::string Megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}
}  // namespace

std::optional<std::string> ReadInputFile(const std::string& path, std::size_t limit,
                                         std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Opening a folder as a stream can succeed on some platforms and fail only at the read, so it
    // is refused by name here.
    if (fs::is_directory(status)) {
        why = "it is a folder, not a file";
        return std::nullopt;
    }
    if (fs::is_regular_file(status)) {
        const auto size = fs::file_size(path, ec);
        // If the size cannot be had, the read below still keeps the limit.
        if (!ec && size > limit) {
            why = "it is larger than the " + Megabytes(limit) + " a file may have";
            return std::nullopt;
        }
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    // Devices and pipes have no size to look at first: read one byte past the limit at most.
    std::string text;
    char chunk[1 << 16];
    // With a limit of 100 and 90 bytes read, the next read asks for at most 11; a text of 101
    // bytes proves the file too large.
    while (in && text.size() <= limit) {
        in.read(chunk,
                static_cast<std::streamsize>(std::min(sizeof chunk, limit + 1 - text.size())));
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // The last short read sets both fail and eof, which is a normal end.
    if (in.bad() || (in.fail() && !in.eof())) {
        why = errno ? std::strerror(errno) : "it cannot be read";
        return std::nullopt;
    }
    if (text.size() > limit) {
        why = "it is larger than the " + Megabytes(limit) + " a file may have";
        return std::nullopt;
    }
    return text;
}

}  // namespace Tovrin
