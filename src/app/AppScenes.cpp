/*
 * Puts the app's scenes in the scene manager's build list, each with a setup that adds a
 * SceneBuild object carrying the function that builds the scene. It also ties two hooks of the
 * project screens to one shared flag, Navigation::IsCatalog, which one sets and the other reads
 * and clears.
 */
#include "app/AppScenes.h"

#include <functional>
#include <utility>

#include "app/EditorScene.h"
#include "app/InteriorScene.h"
#include "app/SceneBuild.h"
#include "app/StartScene.h"
#include "app/StartScreen.h"
#include "app/ThumbnailScene.h"
#include "core/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "ui/projects/JsonLoadAndClose.h"
#include "ui/projects/ProjectPenalSelection.h"
#include "view/Navigation.h"

namespace Tovrin {

namespace {

// The setup holds its own copy of the build function, so it can run long after this call returns.
engine::SceneManager::Setup Built(std::function<void()> build) {
    return [build](engine::Scene&) {
        engine::GameObject::Create("SceneBuild")->AddComponent<SceneBuild>()->build = build;
    };
}

}  // namespace

void RegisterAppScenes() {
    // The start scene stands for the whole list, as it is added first.
    if (engine::SceneManager::IsInBuild(StartScreen::kSceneName)) return;
    // A sample opened from the catalogue is the editor's catalogue plan until it is kept as a
    // project; the start screen coming back from one shows the catalogue.
    Corvane::Designer::JsonLoadAndClose::showAsCatalogPlan = [] {
        Corvane::Designer::Navigation::IsCatalog = true;
    };
    ProjectPenalSelection::takeIsCatalog = [] {
        // Reading clears the flag, so a second question gets false.
        return std::exchange(Corvane::Designer::Navigation::IsCatalog, false);
    };
    // The order of these calls gives the build index, and RunAppWindow loads index 0 as the start
    // screen.
    engine::SceneManager::AddToBuild(StartScreen::kSceneName, Built(&BuildStartScene));
    engine::SceneManager::AddToBuild(kEditorSceneName, Built([] { BuildProjectEditorScene(); }));
    engine::SceneManager::AddToBuild(Corvane::Designer::Scenes::InteriorDesigner,
                                     Built(&BuildInteriorScene));
    engine::SceneManager::AddToBuild(Corvane::Designer::Scenes::GenerateThumbnails,
                                     Built(&BuildGenerateThumbnailsScene));
}

}  // namespace Tovrin
