#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchPlans.h"
#include "app/AppScenes.h"
#include "app/BuildingTemplates.h"
#include "app/CatalogTemplates.h"
#include "app/DrawerTemplates.h"
#include "app/EditorTemplates.h"
#include "app/MenuTemplates.h"
#include "app/SettingsTemplates.h"
#include "app/StartScreen.h"
#include "app/UiTemplates.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapJson.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Storage.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/projects/ProjectThumbnailCache.h"
#include "ui/projects/UISaving.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60.0f;

// A private storage folder with `count` copies of the 3-floor 150-room house, each with its
// 256x256 list picture.
class DataFolder {
  public:
    explicit DataFolder(int count)
        : dir_(fs::temp_directory_path() / ("vexlo_bench_app_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "FloorMaps");
        fs::create_directories(dir_ / "Thumbnails");
        const std::string plan =
            Corvane::Designer::DataModel::SerializeFloorMap(Tovrin::bench::ThreeFloorHouse());
        engine::Texture2D picture(256, 256);
        for (int i = 0; i < count; ++i) {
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
    }
    ~DataFolder() {
        engine::Storage::ClearOverride();
        fs::remove_all(dir_);
    }

  private:
    fs::path dir_;
};

void RegisterTemplates() {
    Tovrin::RegisterUiTemplates();
    Tovrin::RegisterBuildingTemplates();
    Tovrin::RegisterEditorTemplates();
    Tovrin::RegisterDrawerTemplates();
    Tovrin::RegisterMenuTemplates();
    Tovrin::RegisterSettingsTemplates();
    Tovrin::RegisterCatalogTemplates();
}

// The start screen loaded and laid out, up to the draw list of its first frame.
Tovrin::StartScreen* OpenStartScreen() {
    engine::Application::Reset();
    Corvane::Events::GameEditorEvents::ClearAll();
    // The way back from the editor clears it in the app; here each round starts afresh.
    Corvane::Designer::UI::UISaving::loading = false;
    engine::Input::SetScreenSize(1280, 800);
    // A fresh start of the app: the previous run's opening is not still in progress.
    Corvane::Designer::UI::UISaving::loading = false;
    Tovrin::RegisterAppScenes();
    engine::SceneManager::LoadSceneNow(0);
    engine::Application::StepFrames(1, kDt);
    auto items = engine::ui::Canvas::BuildDrawList();
    benchmark::DoNotOptimize(items.data());
    return engine::FindObjectOfType<Tovrin::StartScreen>();
}

// From a cold start: every project listed with its picture read and decoded.
void StartScreenWith50Projects(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    RegisterTemplates();
    DataFolder folder(50);
    for (auto _ : state) {
        Corvane::Designer::ProjectThumbnailCache::Shared().Clear();
        if (!OpenStartScreen()) state.SkipWithError("no start screen");
    }
    state.SetLabel("50 projects with pictures, pictures decoded each time");
    engine::Application::Reset();
}

// A tap on a project of the start screen until the editor's first frame with the project's
// items (laid out, its draw list built; headless, so no GL drawing).
void OpenProjectFromTheList(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    RegisterTemplates();
    DataFolder folder(1);
    for (auto _ : state) {
        state.PauseTiming();
        Tovrin::StartScreen* start = OpenStartScreen();
        state.ResumeTiming();
        start->OpenProject("House 0");
        // The project opens at once into the editor beneath the start screen; its items build
        // when they start, in the next frame.
        engine::Application::StepFrames(2, kDt);
        auto items = engine::ui::Canvas::BuildDrawList();
        benchmark::DoNotOptimize(items.data());
        auto* menu = Corvane::Designer::MyUIFloorMapMenu::instance.get();
        if (!menu || menu->GetItemsData().size() < 50) {
            state.SkipWithError("the project did not open");
            break;
        }
    }
    state.SetLabel("3 floors, 150 rooms: the shown floor's 50 rooms built");
    engine::Application::Reset();
}

}  // namespace

BENCHMARK(StartScreenWith50Projects)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(OpenProjectFromTheList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
