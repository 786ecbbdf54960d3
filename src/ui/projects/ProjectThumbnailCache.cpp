/*
 * Serves project pictures from two maps, one for private thumbnail files and one for built-in
 * resources. Load checks the private file first and falls back to LoadBuiltIn when it is missing
 * or cannot be decoded. Each hit or load marks its entry as used, and ForgetUnused drops the
 * entries without that mark.
 */
#include "ui/projects/ProjectThumbnailCache.h"

#include <system_error>

#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"

namespace Corvane::Designer {

namespace fs = std::filesystem;

namespace {
// Loaded pictures take their own size; this is only the size before the bytes are read.
constexpr int kInitialSize = 100;
}  // namespace

ProjectThumbnailCache& ProjectThumbnailCache::Shared() {
    static ProjectThumbnailCache cache;
    return cache;
}

std::shared_ptr<engine::Texture2D> ProjectThumbnailCache::Load(const std::string& name) {
    // The name becomes part of a path, so it is checked before the path is built.
    if (!SaveSystem::IsValidName(name)) return nullptr;
    const SaveSystem files = SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM);
    const std::string path = files.GetBasePath(RCSettings::EXT_THUMBNAIL_FOLDER) + name + ".png";
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) {
        // The file is gone, so its old picture must not be served should a file of the same size
        // and time return.
        files_.erase(path);
        return LoadBuiltIn(name);
    }
    const auto size = fs::file_size(path, ec);
    const auto time = fs::last_write_time(path, ec);
    auto it = files_.find(path);
    // Both size and time must match; otherwise the picture is decoded again and its entry
    // overwritten.
    if (it != files_.end() && it->second.size == size && it->second.time == time) {
        it->second.used = true;
        return it->second.texture;
    }
    auto texture = files.LoadTextureItem(name, RCSettings::EXT_THUMBNAIL_FOLDER, nullptr, ".png",
                                         kInitialSize, kInitialSize);
    if (!texture) {
        files_.erase(path);
        return LoadBuiltIn(name);
    }
    files_[path] = Entry{time, size, texture, true};
    return texture;
}

// A remembered miss returns its null texture from here without another look at the resources.
std::shared_ptr<engine::Texture2D> ProjectThumbnailCache::LoadBuiltIn(const std::string& name) {
    const std::string key = engine::Resources::root() + "/" + name;
    auto it = builtIn_.find(key);
    if (it != builtIn_.end()) {
        it->second.used = true;
        return it->second.texture;
    }
    auto texture = SaveSystem::Create(SaveSystem::Mode::RESOURCES)
                       .LoadTextureItem(name, RCSettings::EMBEDDED_THUMBNAIL_FOLDER, nullptr, "",
                                        kInitialSize, kInitialSize);
    // Missing built-ins are remembered too: they cannot appear while the program runs.
    builtIn_[key] = Entry{{}, 0, texture, true};
    return texture;
}

std::shared_ptr<engine::Texture2D> ProjectThumbnailCache::ForProject(const std::string& project,
                                                                     const std::string& prefix) {
    // Load tries private and built-in pictures alike, so even a built-in building picture wins
    // over a private list picture.
    if (auto building = Load("Building_" + project + "_persp")) return building;
    return Load(prefix + "_" + project + "_persp");
}

// An entry loaded since the last call has its mark cleared and survives; if nobody asks for it
// before the next call, that one erases it. It therefore belongs after a rebuild of the list, when
// the pictures in use have been asked for.
void ProjectThumbnailCache::ForgetUnused() {
    for (auto* entries : {&files_, &builtIn_})
        for (auto it = entries->begin(); it != entries->end();) {
            if (!it->second.used) {
                it = entries->erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
}

// Textures are shared pointers, so one still held elsewhere outlives its entry.
void ProjectThumbnailCache::Clear() {
    files_.clear();
    builtIn_.clear();
}

}  // namespace Corvane::Designer
