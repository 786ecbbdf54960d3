#include "app/AppWindow.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/Replay.h"
#include "app/ViewerScene.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Window.h"

namespace Tovrin {

int RunAppWindow(const std::string& scriptPath, const std::string& screenshotDir, std::ostream& out,
                 std::ostream& err) {
    std::optional<ReplayPlayer> player;
    if (!scriptPath.empty()) {
        std::ifstream in(scriptPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            err << "vexlo: cannot read the replay script '" << scriptPath << "'\n";
            return 1;
        }
        std::string error;
        auto script = ParseReplayScript(text.str(), error);
        if (!script) {
            err << "vexlo: " << scriptPath << ": " << error << "\n";
            return 1;
        }
        player.emplace(std::move(*script), screenshotDir);
    }

    engine::Window window;
    std::string detail;
    switch (window.Open({}, detail)) {
        case engine::Window::OpenResult::Opened:
            break;
        case engine::Window::OpenResult::NoDisplay:
            err << "vexlo: there is no display to open the app window on; the headless commands "
                   "such as 'vexlo stats PLAN.json' work without one (see 'vexlo --help').\n";
            return 1;
        case engine::Window::OpenResult::NoContext:
            err << "vexlo: the display offers no OpenGL ES 3 context (" << detail
                << "); the headless commands such as 'vexlo stats PLAN.json' work without one.\n";
            return 1;
    }

    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(kViewerSceneName));
    std::string problem;
    BuildViewerScene(problem);
    if (!problem.empty()) err << "vexlo: " << problem << "\n";

    engine::AppLoopOptions options;
    if (player) {
        // Fixed steps: a script's waits and drags mean the same on any machine.
        options.fixedDeltaTime = 1.0f / 60.0f;
        options.userInput = false;
        options.beforeFrame = [&](float dt) {
            player->pixelScale = window.pixelScale();
            player->BeforeFrame(dt);
        };
        options.afterDraw = [&] {
            const size_t before = player->shots().size();
            player->AfterDraw([&] { return window.ReadPixels(); });
            // One line a shot, as it is written, for whoever waits on the pictures.
            for (size_t i = before; i < player->shots().size(); ++i)
                out << player->shots()[i] << std::endl;
        };
        options.keepRunning = [&] { return !player->finished(); };
    }
    engine::AppLoop::Run(window, options);
    engine::Application::Reset();
    window.Close();
    if (player && player->failed()) {
        err << "vexlo: " << scriptPath << ": " << player->error() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace Tovrin
