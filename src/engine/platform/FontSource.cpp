/*
 * Looks for a font file by style and keeps its bytes in memory. Load asks Find for a path, and
 * Find tries the file name in each of the search folders in turn. The bytes are cached by path, so
 * a changed environment or resource root can lead to a second entry while the first stays alive.
 */
#include "engine/platform/FontSource.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/platform/Resources.h"

namespace engine {

namespace {
constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";
}

const char* FontSource::FileName(Style style) {
    return style == Style::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::vector<std::string> FontSource::SearchFolders() {
    std::vector<std::string> folders;
    if (const char* dir = std::getenv("VEXLO_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    if (!Resources::root().empty())
        folders.push_back((std::filesystem::path(Resources::root()) / "Fonts").string());
    folders.emplace_back(kSystemFolder);
    return folders;
}

std::string FontSource::Find(Style style) {
    std::error_code ec;
    for (const std::string& folder : SearchFolders()) {
        const std::filesystem::path file = std::filesystem::path(folder) / FileName(style);
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    return {};
}

std::shared_ptr<const std::vector<std::uint8_t>> FontSource::Load(Style style) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> loaded;
    const std::string path = Find(style);
    if (path.empty()) return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    // The lock is held through the read, so two threads asking for the same path cannot both load
    // it.
    auto& bytes = loaded[path];
    if (!bytes) {
        std::ifstream in(path, std::ios::binary);
        auto data = std::make_shared<std::vector<std::uint8_t>>(
            (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The entry stays null here, so the next call tries the file again.
        if (data->empty()) return nullptr;
        bytes = std::move(data);
    }
    return bytes;
}

}  // namespace engine
