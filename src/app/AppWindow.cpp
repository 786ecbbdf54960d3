/*
 * Takes the app window from its options to an exit status. The replay script and the plan are read
 * first; then the window opens, the start screen, editor or viewer is built, and the loop runs
 * with hooks for the script and the frame times. Those hooks refer to locals of RunAppWindow,
 * which must outlive the loop. After it the app is reset, the window is closed, and a failed
 * script or an unwritten frame times file turns the status to 1.
 */
#include "app/AppWindow.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "app/AppScenes.h"
#include "app/EditorScene.h"
#include "app/FrameStats.h"
#include "app/InputFile.h"
#include "app/PlanCommands.h"
#include "app/QuitRequest.h"
#include "app/Replay.h"
#include "app/ViewerScene.h"
#include "data/FloorMapJson.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/ProcessClock.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Window.h"
#include "ui/projects/UISaving.h"

namespace Tovrin {

namespace {

using Corvane::Designer::DataModel::FloorMapV2;

// False, with a message, when the script cannot be read or has a bad line.
bool ReadScript(const AppWindowOptions& options, std::optional<ReplayPlayer>& player,
                std::ostream& err) {
    // No script is a success that leaves player empty, which later means that the user drives the
    // window.
    if (options.scriptPath.empty()) return true;
    std::string why;
    const auto text = ReadInputFile(options.scriptPath, kReplayScriptLimit, why);
    if (!text) {
        err << "vexlo: cannot read the replay script '" << options.scriptPath << "': " << why
            << "\n";
        return false;
    }
    std::string error;
    auto script = ParseReplayScript(*text, error);
    if (!script) {
        err << "vexlo: " << options.scriptPath << ": " << error << "\n";
        return false;
    }
    // The player is made only from a script that parsed, so a filled player always has one.
    player.emplace(std::move(*script), options.screenshotDir);
    return true;
}

// False, with a message, when there is no window to be had.
bool OpenWindow(engine::Window& window, const engine::Window::Options& windowOptions,
                std::ostream& err) {
    std::string detail;
    switch (window.Open(windowOptions, detail)) {
        case engine::Window::OpenResult::Opened:
            return true;
        case engine::Window::OpenResult::NoDisplay:
            err << "vexlo: there is no display to open the app window on; the headless commands "
                   "such as 'vexlo stats PLAN.json' work without one (see 'vexlo --help').\n";
            return false;
        case engine::Window::OpenResult::NoContext:
            err << "vexlo: the display offers no OpenGL ES 3 context (" << detail
                << "); the headless commands such as 'vexlo stats PLAN.json' work without one.\n";
            return false;
    }
    // Takes in any result that has no case above and counts it as no window.
    return false;
}

}  // namespace

int RunAppWindow(const AppWindowOptions& options, std::ostream& out, std::ostream& err) {
    // Everything that can be refused is refused before a window is asked for.
    std::optional<ReplayPlayer> player;
    if (!ReadScript(options, player, err)) return 1;
    std::optional<FloorMapV2> plan;
    std::string planName;
    // The editor reads its file itself, and shows what is wrong with it in the window.
    if (options.edit) {
        planName = std::filesystem::path(options.planPath).stem().string();
    } else if (!options.planPath.empty()) {
        plan = ReadPlanFile(options.planPath, err);
        if (!plan) return 1;
        // A path such as plans/house.json gives the name house.
        planName = std::filesystem::path(options.planPath).stem().string();
    }
    // Edit mode goes before an empty path: with both, the editor opens and not the start screen.
    const bool startScreen = !options.edit && options.planPath.empty();

    engine::Window window;
    engine::Window::Options windowOptions;
    // Both sides have to be given: 800 x 0 keeps the default size.
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
    }
    windowOptions.pixelDensity = options.pixelDensity;
    if (!OpenWindow(window, windowOptions, err)) return 1;

    if (startScreen) {
        // The scenes must be in the build list before index 0 can be loaded. The editor and viewer
        // branches create their scene directly and do not use the list.
        RegisterAppScenes();
        engine::SceneManager::LoadSceneNow(0);
    } else if (options.edit) {
        engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(kEditorSceneName));
        BuildEditorScene(options.planPath);
    } else {
        engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(kViewerSceneName));
        BuildViewerScene(plan ? &*plan : nullptr, planName);
    }

    engine::AppLoopOptions loop;
    // Closing goes through the app, which asks about unsaved work or keeps it for recovery.
    loop.closeRequested = &QuitRequest::OnCloseRequested;
    Corvane::Designer::UI::UISaving::quitApplication = &QuitRequest::Quit;
    if (player) {
        // The player does not know the window; the script's way of closing it is this call.
        player->closeWindow = [&window] { window.RequestClose(); };
        // Fixed steps: a script's waits and drags mean the same on any machine.
        loop.fixedDeltaTime = 1.0f / 60.0f;
        loop.userInput = false;
        loop.beforeFrame = [&](float dt) {
            // Read again before each frame, so the player follows a scale that changes during the
            // run.
            player->pixelScale = window.pixelScale();
            player->BeforeFrame(dt);
        };
        loop.afterDraw = [&] {
            // The list is counted before the player's turn, so only the shots this frame added are
            // printed.
            const size_t before = player->shots().size();
            player->AfterDraw([&] { return window.ReadPixels(); });
            // One line a shot, as it is written, for whoever waits on the pictures.
            for (size_t i = before; i < player->shots().size(); ++i)
                out << player->shots()[i] << std::endl;
        };
        loop.keepRunning = [&] { return !player->finished(); };
    }
    FrameStats stats;
    bool first = true;
    // Frames are reported when the player or the statistics want them; otherwise the hook stays
    // unset.
    if (!options.frameStatsPath.empty() || player) {
        loop.frameShown = [&](double seconds) {
            if (player) player->FrameShown(seconds);
            if (options.frameStatsPath.empty()) return;
            // The first frame is timed from the start of the process, so it holds the whole
            // start-up. Later ones count their own time, in milliseconds: 0.016 seconds is
            // recorded as 16.
            if (first)
                stats.SetFirstFrame(engine::ProcessClock::SecondsSinceStart() * 1000.0);
            else
                stats.AddFrame(seconds * 1000.0);
            first = false;
        };
    }
    engine::AppLoop::Run(window, loop);
    engine::Application::Reset();
    window.Close();

    int status = 0;
    // Looked at only after the window has closed, so a failed script still gets the same orderly
    // end as one that played through.
    if (player && player->failed()) {
        err << "vexlo: " << options.scriptPath << ": " << player->error() << "\n";
        status = 1;
    }
    std::string error;
    // The frame times are written after a failed script too, so both messages can appear in one
    // run.
    if (!options.frameStatsPath.empty() && !stats.WriteFile(options.frameStatsPath, error)) {
        err << "vexlo: " << error << "\n";
        status = 1;
    }
    return status;
}

}  // namespace Tovrin
