#include "editor/RCInputs.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Corvane::Designer {

using engine::Input;

namespace {
bool DownOffUI(engine::KeyCode k) {
    return Input::GetKeyDown(k) && !RCInputs::IsOverUI();
}
}  // namespace

bool RCInputs::IsOverUI() {
    auto* es = engine::ui::EventSystem::current;
    if (!es) return false;
    // While a finger touches, it is the pointer; the mouse stays wherever it was left.
    const auto& touches = Input::touches();
    if (!touches.empty()) return es->IsPointerOverGameObject(touches.front().fingerId);
    return es->IsPointerOverGameObject();
}

bool RCInputs::ControlKey() {
    return Input::ControlHeld();
}

bool RCInputs::ResetCamera() {
    return DownOffUI(resetCamera);
}
bool RCInputs::SavePressed() {
    return Input::GetKeyDown(save) && ControlKey();
}
bool RCInputs::ChangePlanMode() {
    return DownOffUI(switchPerspective);
}
bool RCInputs::OpenSaveFolderPressed() {
    return Input::GetKeyDown(openSaveFolder) && ControlKey();
}
bool RCInputs::ToggleGizmo() {
    return DownOffUI(toggleGizmos);
}
bool RCInputs::ToggleRoof() {
    return DownOffUI(toggleRoofs);
}
bool RCInputs::ToggleExteriorWalls() {
    return DownOffUI(toggleExteriorWalls);
}
bool RCInputs::EscapePressed() {
    return Input::GetKeyDown(escape);
}
bool RCInputs::AltPressed() {
    return Input::GetKey(leftAlt);
}
bool RCInputs::ReleaseDrag() {
    return Input::GetMouseButtonUp(0);
}
bool RCInputs::OptionPress() {
    return Input::GetMouseButtonDown(1);
}

}  // namespace Corvane::Designer
