/*
 * Keeps named payloads as files, each behind a header that lets a later read detect damage. Write
 * builds header and payload in one buffer and hands it to AtomicFile; Read returns the payload
 * only if magic, length and checksum agree, so a damaged entry looks like a missing one. Both do
 * nothing until Enable turns the cache on.
 */
#include "engine/platform/CacheFolder.h"

#include <zlib.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'V', 'X', 'C', '1'};
// 16 bytes, so a 100-byte payload makes a 116-byte file. The numbers are stored in the machine's
// own byte order.
constexpr size_t kHeader = 4 + 8 + 4;  // magic, payload length, crc32 of the payload

std::atomic<bool> on{false};
std::mutex folderMutex;
std::string folderOverride;

// Returns a copy made under the lock, so a concurrent SetFolder can't change the path in use.
fs::path Folder() {
    std::lock_guard<std::mutex> lock(folderMutex);
    if (!folderOverride.empty()) return folderOverride;
    return fs::path(Storage::PersistentDataPath()) / "Cache";
}

std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt: feed big payloads in parts.
    for (size_t at = 0; at < bytes.size();) {
        // At most 1 GiB a step, with the running crc carried over: 2.5 GiB goes in as 1, 1 and
        // 0.5.
        const size_t n = std::min<size_t>(bytes.size() - at, 1u << 30);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
        at += n;
    }
    return static_cast<std::uint32_t>(crc);
}

}  // namespace

void CacheFolder::Enable(bool enable) {
    on = enable;
}

bool CacheFolder::enabled() {
    return on;
}

void CacheFolder::SetFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(folderMutex);
    folderOverride = folder;
}

std::optional<std::vector<std::uint8_t>> CacheFolder::Read(const std::string& name) {
    if (!on) return std::nullopt;
    std::ifstream in(Folder() / name, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    // Also catches a failed tellg (-1) and keeps the subtraction of kHeader below from wrapping.
    if (size < static_cast<std::streamoff>(kHeader)) return std::nullopt;
    in.seekg(0);
    char magic[4];
    std::uint64_t length = 0;
    std::uint32_t crc = 0;
    in.read(magic, 4);
    in.read(reinterpret_cast<char*>(&length), 8);
    in.read(reinterpret_cast<char*>(&crc), 4);
    // The length must match the file's real size before it sizes the buffer, so a corrupt value
    // can't cause a huge allocation.
    if (!in || std::memcmp(magic, kMagic, 4) != 0 ||
        length != static_cast<std::uint64_t>(size) - kHeader)
        return std::nullopt;
    std::vector<std::uint8_t> payload(static_cast<size_t>(length));
    in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(length));
    if (!in || Checksum(payload) != crc) return std::nullopt;
    return payload;
}

bool CacheFolder::Write(const std::string& name, std::span<const std::uint8_t> bytes) {
    if (!on) return false;
    const fs::path path = Folder() / name;
    std::error_code ec;
    // The name may contain subfolders. An error here is not checked, since AtomicFile then fails
    // to create its temporary and Write returns false.
    fs::create_directories(path.parent_path(), ec);
    const std::uint64_t length = bytes.size();
    const std::uint32_t crc = Checksum(bytes);
    std::string file;
    file.reserve(kHeader + bytes.size());
    file.append(kMagic, 4);
    file.append(reinterpret_cast<const char*>(&length), 8);
    file.append(reinterpret_cast<const char*>(&crc), 4);
    file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // What the cache holds can be made again and is checked when read: no flush to disk.
    AtomicFile::Options options;
    options.durable = false;
    // AtomicFile returns error text or nothing, so the negation gives true on success.
    return !AtomicFile::Write(path.string(), file, options);
}

}  // namespace engine
