// The app as a web page: the start screen in the page's canvas, projects kept in the browser's
// storage. The browser owns the main loop, so main() only prepares and returns.

#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "app/AppTemplates.h"
#include "app/PlanCommands.h"
#include "app/QuitRequest.h"
#include "app/Replay.h"
#include "app/ViewerScene.h"
#include "core/RCLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/platform/web/Browser.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/PictureCache.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

// The page's packed resources, and the private storage folder kept in IndexedDB.
constexpr const char* kResourceFolder = "/resources";
constexpr const char* kDataFolder = "/vexlo";
constexpr const char* kSampleFolder = "EmbeddedFloorMaps";

// The page keeps the window for as long as it is open.
engine::Window window;
int framesShown = 0;

// Input pixels (y up) to the page's CSS pixels over the canvas (y down).
void ToPage(engine::Vector2 p, float* out) {
    const float scale = window.pixelScale();
    out[0] = p.x / scale;
    out[1] = (static_cast<float>(engine::Input::screenHeight()) - p.y) / scale;
}

// "?view=NAME" opens the viewer on the built-in sample NAME, as `vexlo view` does on a file. Only
// the shipped samples can be named: the address never reaches any other file.
bool OpenSampleViewer() {
    const std::string name = engine::web::Browser::QueryParameter("view");
    if (name.empty()) return false;
    const auto samples = engine::Resources::List(kSampleFolder);
    if (std::find(samples.begin(), samples.end(), name) == samples.end()) return false;
    const auto file = engine::Resources::FindFile(std::string(kSampleFolder) + "/" + name);
    if (!file) return false;
    std::ostringstream why;
    auto plan = Tovrin::ReadPlanFile(*file, why);
    if (!plan) {
        Corvane::Designer::RCLogger::LogError(why.str());
        return false;
    }
    engine::SceneManager::SetActiveScene(
        engine::SceneManager::CreateScene(Tovrin::kViewerSceneName));
    Tovrin::BuildViewerScene(&*plan, name);
    return true;
}

// Pictures still to be made ahead of their first use, a band of rows per browser task or frame:
// made all at once when first needed they would hold the page for several frames.
std::vector<engine::PictureCache::Key> picturesAhead;
std::optional<engine::ProceduralTextures::Maker> maker;
constexpr int kRowsAtOnce = 128;

// Makes the next band of the pictures ahead; false when none is left.
bool MakePicturesAhead() {
    while (!maker) {
        if (picturesAhead.empty()) return false;
        const engine::PictureCache::Key key = picturesAhead.front();
        if (!engine::PictureCache::Has(key))
            maker.emplace(key.kind, engine::ProceduralTextures::DefaultSize(key.kind), key.tint);
        else
            picturesAhead.erase(picturesAhead.begin());
    }
    if (maker->Step(kRowsAtOnce)) {
        engine::PictureCache::Put(picturesAhead.front(), maker->pictures());
        picturesAhead.erase(picturesAhead.begin());
        maker.reset();
    }
    return true;
}

// The loop starts the interface drawer, whose fonts take a task of their own.
void StartLoop(void*) {
    // What opening a project will need, while the start screen waits for the user.
    picturesAhead = engine::MaterialLibrary::DefaultPictures();
    engine::AppLoopOptions loop;
    loop.frameShown = [](double) {
        // The moment the page first shows the app, on the page's own clock.
        if (framesShown++ == 0) EM_ASM(Module['vexloFirstFrame'] = performance.now());
        MakePicturesAhead();
    };
    engine::AppLoop::Start(window, loop);
    // Leaving the page with unsaved work asks first, and the work waits in its recovery file.
    engine::web::Browser::GuardUnload([] { return Tovrin::QuitRequest::KeepUnsaved(); });
}

void BuildScenes(void*) {
    if (!OpenSampleViewer()) {
        Tovrin::RegisterAppScenes();
        engine::SceneManager::LoadSceneNow(0);
    }
    emscripten_async_call(StartLoop, nullptr, 0);
}

// The start screen's pictures, a band at a time, then the scenes.
void MakeStartPictures(void*) {
    emscripten_async_call(MakePicturesAhead() ? MakeStartPictures : BuildScenes, nullptr, 0);
}

// The start is cut into browser tasks (the window, each picture, the scenes, the loop) so that
// the page is never held for long at once.
void OpenApp() {
    std::string detail;
    engine::Window::Options options;
    // A software rasteriser shades every sample: a few times slower for smoother edges.
    if (engine::web::Browser::SoftwareGpu()) options.samples = 0;
    if (window.Open(options, detail) != engine::Window::OpenResult::Opened) {
        Corvane::Designer::RCLogger::LogError("The page offers no WebGL 2 context: " + detail);
        return;
    }
    picturesAhead = engine::MaterialLibrary::StartPictures();
    emscripten_async_call(MakeStartPictures, nullptr, 0);
}

}  // namespace

// What a page script (the browser tests) needs to act as a user would: where a control is shown,
// where a plan point is, how many frames were shown. They only read.
extern "C" {

// The centre of the control showing `label`, when it is visible and not covered.
EMSCRIPTEN_KEEPALIVE int vexlo_label_center(const char* label, float* out) {
    engine::GameObject* target = Tovrin::FindControlByLabel(label);
    auto* rect = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return 0;
    const engine::Vector2 centre = rect->ScreenRect().center();
    engine::GameObject* hit = engine::ui::EventSystem::RaycastTop(centre);
    if (!hit || !hit->transform()->IsChildOf(target->transform())) return 0;
    ToPage(centre, out);
    return 1;
}

// Where the ground point (x, z) of the plan shows through the main camera.
EMSCRIPTEN_KEEPALIVE int vexlo_plan_point(float x, float z, float* out) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return 0;
    const engine::Vector3 p = camera->WorldToScreenPoint({x, 0.0f, z});
    if (p.z <= 0.0f) return 0;
    ToPage({p.x, p.y}, out);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int vexlo_frames_shown() {
    return framesShown;
}
}

int main() {
    Tovrin::RegisterAppTemplates();
    engine::Resources::SetRoot(kResourceFolder);
    engine::Storage::SetOverride(kDataFolder);
    // The stored projects must be back before the start screen lists them.
    engine::web::Browser::MountStorage(kDataFolder, OpenApp);
    return 0;
}
