/*
 * Leads a button click and a key chord to the same exit, which does nothing while there is no
 * UISaving instance.
 */
#include "core/SwitchSceneBtn.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/projects/UISaving.h"

namespace Corvane::Events {

void SwitchSceneBtn::Start() {
    btn = GetComponent<engine::ui::Button>();
    if (!btn) return;
    // Drops handlers added earlier, so that a click runs this one alone.
    btn->onClick.Clear();
    btn->onClick.Add(this, &SwitchSceneBtn::LoadUnityLevel);
}

void SwitchSceneBtn::Update() {
    if (engine::Input::GetKeyDown(key) && engine::Input::GetKey(engine::KeyCode::LeftControl))
        LoadUnityLevel();
}

void SwitchSceneBtn::LoadUnityLevel() {
    if (auto* saving = Designer::UI::UISaving::instance) saving->SaveAndExitToScene(sceneName);
}

}  // namespace Corvane::Events
