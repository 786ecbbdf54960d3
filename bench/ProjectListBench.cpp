#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BenchPlans.h"
#include "app/ProjectTemplates.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapJson.h"
#include "data/SaveSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Storage.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/imgui/WidgetRoles.h"
#include "ui/projects/ProjectThumbnailCache.h"
#include "ui/projects/UISaving.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Designer::ProjectThumbnailCache;
using Corvane::Designer::UI::UISaving;
constexpr int kProjects = 50;
constexpr float kDt = 1.0f / 60.0f;

// A private storage folder with 50 projects, each with its 256x256 list picture, as after 50
// saves.
class ProjectFolder {
  public:
    ProjectFolder()
        : dir_(fs::temp_directory_path() / ("vexlo_bench_projects_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "FloorMaps");
        fs::create_directories(dir_ / "Thumbnails");
        const std::string plan =
            Corvane::Designer::DataModel::SerializeFloorMap(Tovrin::bench::ThreeFloorHouse());
        engine::Texture2D picture(256, 256);
        for (int i = 0; i < kProjects; ++i) {
            const std::string name = "House " + std::to_string(i);
            std::ofstream(dir_ / "FloorMaps" / (name + ".json")) << plan;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    picture.SetPixel(x, y, engine::Color(x / 255.0f, y / 255.0f, i / 50.0f, 1.0f));
            const auto png = picture.EncodeToPNG();
            std::ofstream(dir_ / "Thumbnails" / ("Floormap_" + name + "_persp.png"),
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
        }
        engine::Storage::SetOverride(dir_.string());
        // What the scene's serializer tells the browser.
        Corvane::Designer::SaveSystem::defaultSubFolderName = "FloorMaps";
    }
    ~ProjectFolder() {
        engine::Storage::ClearOverride();
        fs::remove_all(dir_);
    }

  private:
    fs::path dir_;
};

// The browser made on a 1280x800 canvas, its list read and its panel opened, up to the frame
// whose layout and draw list show the open panel with every row.
UISaving* OpenProjectList() {
    engine::Application::Reset();
    Corvane::Events::GameEditorEvents::ClearAll();
    engine::Input::SetScreenSize(1280, 800);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::CanvasScaler>([](engine::ui::CanvasScaler& s) {
        s.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {1280.0f, 800.0f};
        s.matchWidthOrHeight = 0.5f;
    });
    auto* browser = engine::Instantiate(Tovrin::ProjectBrowserTemplate(), canvas->transform())
                        ->GetComponentInChildren<UISaving>();
    engine::Application::StepFrames(1, kDt);
    browser->Open(false);
    engine::Application::StepFrames(1, kDt);
    auto items = engine::ui::Canvas::BuildDrawList();
    benchmark::DoNotOptimize(items.data());
    return browser;
}

// The first opening in a run: every picture read from its file and decoded.
void ProjectListFirstOpen(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    ProjectFolder folder;
    for (auto _ : state) {
        ProjectThumbnailCache::Shared().Clear();
        UISaving* browser = OpenProjectList();
        if (browser->items.size() != kProjects) state.SkipWithError("not every project listed");
    }
    state.SetLabel("50 projects with pictures, cold");
    engine::Application::Reset();
}

// Opening again (back on the start screen, or the list rebuilt after a save): pictures whose
// files did not change come from memory.
void ProjectListOpenAgain(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    ProjectFolder folder;
    ProjectThumbnailCache::Shared().Clear();
    OpenProjectList();
    for (auto _ : state) {
        UISaving* browser = OpenProjectList();
        if (browser->items.size() != kProjects) state.SkipWithError("not every project listed");
    }
    state.SetLabel("50 projects with pictures, pictures kept");
    engine::Application::Reset();
}

}  // namespace

BENCHMARK(ProjectListFirstOpen)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ProjectListOpenAgain)->Unit(benchmark::kMillisecond)->MinTime(1.0);
