/*
 * Handles saving and leaving the furniture scene, by button or by key. Both ways out end in Leave,
 * which loads scene 0; Back comes first and asks when there are unsaved changes. The save's result
 * decides the status text and whether a leave that asked for a save goes ahead.
 */
#include "app/InteriorControls.h"

#include "app/EditorScene.h"
#include "app/InteriorFurniture.h"
#include "app/StartScreen.h"
#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "editor/RCInputs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ui/projects/AlertPopup.h"

namespace Tovrin {

using namespace Corvane::Designer;

void InteriorControls::Start() {
    if (save) save->onClick.Add([this] { Save(); }, this);
    if (back) back->onClick.Add([this] { Back(); }, this);
    if (status) status->text = "";
}

void InteriorControls::Update() {
    if (RCInputs::SavePressed()) Save();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
    // Counts down only while a message stands, and clears it once.
    if (statusLeft_ > 0.0f) {
        statusLeft_ -= engine::Time::deltaTime;
        if (statusLeft_ <= 0.0f && status) status->text = "";
    }
}

bool InteriorControls::Save() {
    // Missing furniture counts as a failed save.
    const bool ok = furniture && furniture->Save();
    if (status) status->text = ok ? "Saved" : "";
    statusLeft_ = ok ? statusSeconds : 0.0f;
    return ok;
}

void InteriorControls::Back() {
    if (!furniture || !furniture->HasUnsavedChanges()) {
        Leave();
        return;
    }
    AlertPopup* popup =
        AlertPopup::ShowAlert("saveFurniture", "Save the furniture?",
                              "The furniture has changes that are not saved.", true, "No thanks!");
    if (!popup) {
        Leave();
        return;
    }
    popup->OnClickOKEvent.Add(
        [this] {
            // A failed save stays in the scene, so the changes are not lost.
            if (Save()) Leave();
        },
        this);
    popup->OnClickCancelEvent.Add([this] { Leave(); }, this);
}

void InteriorControls::Leave() {
    const std::string project = furniture ? furniture->projectName : std::string();
    const SaveSystem files(SaveSystem::Mode::FILE_SYSTEM);
    // Only a project whose plan file exists is reopened; otherwise scene 0 loads with no project
    // named.
    if (project.empty() || !files.Exists(project, RCSettings::EXT_FLOORMAP_FOLDER, ".json")) {
        engine::SceneManager::LoadScene(0);
        return;
    }
    // Set before the load, so that the name is in place when the scene starts.
    StartScreen::OpenOnArrival() = project;
    engine::SceneManager::LoadScene(0);
}

}  // namespace Tovrin
