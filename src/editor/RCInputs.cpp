#include "editor/RCInputs.h"

#include <cstdint>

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
    // Every drawing controller asks in every frame, and each hit test walks the whole interface:
    // one answer a frame serves them all.
    struct Answer {
        std::uint64_t frame = 0;
        const engine::ui::EventSystem* es = nullptr;
        bool over = false;
    };
    static Answer kept;
    if (kept.frame == Input::frameSerial() && kept.es == es) return kept.over;
    // While a finger touches, it is the pointer; the mouse stays wherever it was left.
    const auto& touches = Input::touches();
    const bool over = touches.empty() ? es->IsPointerOverGameObject()
                                      : es->IsPointerOverGameObject(touches.front().fingerId);
    kept = {Input::frameSerial(), es, over};
    return over;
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
