/*
 * Renders each catalogue module to a PNG as soon as the component starts. GenerateAll collects the
 * template names first, then loads, instantiates, renders and destroys one module at a time, and
 * WriteFile stores the picture. A module that fails is logged and the run goes on with the next.
 */
#include "ui/projects/ThumbnailGenerator.h"

#include <cstdio>
#include <filesystem>

#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/ModuleDataModels.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Resources.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/Texture2D.h"

namespace Corvane::Designer {

namespace fs = std::filesystem;

namespace {
constexpr auto kCategory = RCLogger::LogCategory::Screenshot;

// Through a temporary file, so that an interrupted run never leaves a cut-off picture that a
// later run without `regenerate` would keep.
bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (auto failure = engine::AtomicFile::Write(path.string(), data)) {
        error = "cannot write " + path.string() + ": " + *failure;
        return false;
    }
    return true;
}
}  // namespace

void ThumbnailGenerator::Start() {
    GenerateAll();
}

int ThumbnailGenerator::GenerateAll() {
    std::vector<std::string> names;
    // The names are copied out of the list inside the callback, and the loop below relies on it
    // having run by the time this call returns.
    Data::ModuleDataModels::GetAllModules([&](const Data::ModuleDataModels::ModuleList& list) {
        if (list.modules)
            for (const auto& module : *list.modules) names.push_back(module.prefab);
    });
    engine::ModelPreview::Settings settings;
    settings.background = bgColor;
    settings.direction = kModuleViewDirection;
    const fs::path folder = engine::Resources::root() + outputPath;
    int written = 0;
    for (const std::string& name : names) {
        const engine::Template* t =
            engine::Resources::LoadTemplate(RCSettings::MODULES_FOLDER + name);
        // Catalogue entries without a usable template are passed over without a log entry.
        if (!t || !*t) continue;
        const fs::path path = folder / (name + ".png");
        std::error_code ec;
        // Tested before the module is instantiated, so that a kept picture costs no render. If the
        // test itself fails, exists gives false and the picture is made anew.
        if (!regenerate && fs::exists(path, ec)) continue;
        engine::GameObject* module = engine::Instantiate(*t);
        std::string error;
        auto picture = engine::ModelPreview::Render(module, settings, &error);
        // Destroyed at once, because the whole loop runs within one call and delayed destruction
        // would let the modules pile up. It has to follow Render, which still needs the object.
        if (module) engine::DestroyImmediate(module);
        if (picture && WriteFile(path, picture->EncodeToPNG(), error)) {
            ++written;
        } else {
            RCLogger::LogError("Module thumbnail " + name + ": " + error, kCategory);
        }
    }
    return written;
}

}  // namespace Corvane::Designer
