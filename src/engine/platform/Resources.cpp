/*
 * Maps short resource names to files below one root folder, and to templates held in memory. The
 * root is worked out on first use and then kept, until SetRoot replaces it. File lookups check the
 * name first, then try extensions in a fixed order, and the first regular file wins. Templates
 * live in a separate map and never touch the disk.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string& Root() {
    static std::string root = [] {
        if (const char* env = std::getenv("VEXLO_RESOURCE_DIR"); env && *env)
            return std::string(env);
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // For a program at /usr/bin/app this tries /usr/bin/resources, then
            // /usr/share/vexlo/resources once the ".." is folded away.
            for (fs::path candidate :
                 {exe.parent_path() / "resources", exe.parent_path() / "../share/vexlo/resources"})
                if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
        }
        return std::string(VEXLO_SOURCE_RESOURCE_DIR);
    }();
    return root;
}

std::map<std::string, Template>& Templates() {
    static std::map<std::string, Template> t;
    return t;
}

// Resource paths are relative names inside the resources folder; ".." or an absolute path
// never reaches outside it.
bool SafePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    // Whole parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

std::optional<std::string> Resources::FindFile(const std::string& path) {
    if (!SafePath(path)) return std::nullopt;
    fs::path base = fs::path(Root()) / path;
    std::error_code ec;
    for (const char* ext : {".json", ".txt", ".png", ".jpg", ""}) {
        fs::path p = base;
        // Appended rather than replaced, so a dot in the name survives: "map.v2" becomes
        // "map.v2.json".
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!SafePath(path)) return std::nullopt;
    fs::path base = fs::path(Root()) / path;
    std::error_code ec;
    for (const char* ext : {".json", ".txt", ""}) {
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return ReadFile(p);
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadBytes(const std::string& path) {
    auto file = FindFile(path);
    return file ? ReadFile(*file) : std::nullopt;
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> out;
    // An empty folder name is allowed here and lists the root itself.
    if (!folder.empty() && !SafePath(folder)) return out;
    std::error_code ec;
    fs::path dir = fs::path(Root()) / folder;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(it->path().stem().string());
    std::sort(out.begin(), out.end());
    // Names that differ only by extension, such as "door.json" and "door.png", become one entry.
    // Unique drops only neighbours, so the sort must come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Resources::RegisterTemplate(const std::string& path, Template t) {
    Templates()[path] = std::move(t);
}

const Template* Resources::LoadTemplate(const std::string& path) {
    auto it = Templates().find(path);
    // Map nodes do not move, so the pointer stays valid as other templates are added; registering
    // the same path again assigns over the object it points to.
    return it == Templates().end() ? nullptr : &it->second;
}

const std::string& Resources::root() {
    return Root();
}
void Resources::SetRoot(const std::string& dir) {
    Root() = dir;
}

}  // namespace engine
