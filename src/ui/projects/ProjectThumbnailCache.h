#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace Corvane::Designer {

// The pictures of the project list, decoded once: a private thumbnail is read again only when
// its file changed (size or time), a built-in one never. The list is rebuilt after every save and
// file change, so without this every rebuild would decode every picture again.
class ProjectThumbnailCache {
  public:
    static ProjectThumbnailCache& Shared();

    // Thumbnails/name.png in the private storage, else the built-in EmbeddedThumbnails/name;
    // null when neither exists.
    std::shared_ptr<engine::Texture2D> Load(const std::string& name);
    // A project's row picture: its building picture "Building_" + project + "_persp" if there is
    // one, else prefix + "_" + project + "_persp".
    std::shared_ptr<engine::Texture2D> ForProject(const std::string& project,
                                                  const std::string& prefix);
    // Forgets the pictures not asked for since the last call.
    void ForgetUnused();
    void Clear();

  private:
    struct Entry {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        std::shared_ptr<engine::Texture2D> texture;
        bool used = true;
    };
    std::shared_ptr<engine::Texture2D> LoadBuiltIn(const std::string& name);

    // By full path: the storage folder and the resources' root can change.
    std::unordered_map<std::string, Entry> files_;
    std::unordered_map<std::string, Entry> builtIn_;
};

}  // namespace Corvane::Designer
