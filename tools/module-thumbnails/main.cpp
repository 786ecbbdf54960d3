// Renders the catalogue cards' pictures of the furniture modules with our renderer, headless:
//   vexlo_module_thumbnails   writes resources/InteriorModuleThumbnails/<module>.png
// through the "GenerateThumbnails" scene (scripts/render-samples runs it).
#include <iostream>

#include "app/AppScenes.h"
#include "app/ModuleTemplates.h"
#include "core/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/HeadlessContext.h"

int main() {
    if (!engine::gl::HeadlessContext::Ensure()) {
        std::cerr << "vexlo_module_thumbnails: no OpenGL ES 3 context: "
                  << engine::gl::HeadlessContext::lastError() << "\n";
        return 1;
    }
    Tovrin::RegisterModuleTemplates();
    Tovrin::RegisterAppScenes();
    engine::SceneManager::LoadSceneNow(Corvane::Designer::Scenes::GenerateThumbnails);
    // The generator works when it starts, on the first frame.
    engine::Application::StepFrames(2, 1.0f / 60.0f);
    engine::Application::Reset();
    engine::gl::HeadlessContext::Shutdown();
    return 0;
}
