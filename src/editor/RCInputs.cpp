#include "editor/RCInputs.h"

#include <cstdint>

#include "editor/WallLengthPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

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
    // Every drawn item asks each frame, and a hit test walks the whole interface: within one
    // frame the answer is kept until the pointer moves or the tree changes. While a finger
    // touches, it is the pointer; the mouse stays wherever it was left.
    struct Answer {
        const engine::ui::EventSystem* system = nullptr;
        int frame = -1;
        std::uint64_t revision = 0;
        int pointerId = -1;
        engine::Vector3 pointer{0.0f};
        bool over = false;
    };
    static Answer last;
    const auto& touches = Input::touches();
    const int pointerId = touches.empty() ? -1 : touches.front().fingerId;
    const engine::Vector3 pointer =
        touches.empty()
            ? Input::mousePosition()
            : engine::Vector3(touches.front().position.x, touches.front().position.y, 0);
    const Answer now{
        es,   engine::Time::frameCount, engine::Transform::hierarchyRevision(), pointerId, pointer,
        false};
    if (last.system != now.system || last.frame != now.frame || last.revision != now.revision ||
        last.pointerId != now.pointerId || last.pointer != now.pointer) {
        last = now;
        last.over = es->IsPointerOverGameObject(pointerId);
    }
    return last.over;
}

bool RCInputs::TextFieldHasFocus() {
    auto* es = engine::ui::EventSystem::current;
    engine::GameObject* go = es ? es->currentSelectedGameObject() : nullptr;
    auto* field = go ? go->GetComponent<engine::ui::InputField>() : nullptr;
    return field && field->isFocused();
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
    // Escape in a text, or over the length popup that closes on it, ends only that text or
    // popup.
    const Tovrin::WallLengthPopup* lengthPopup = Tovrin::WallLengthPopup::Instance.get();
    return Input::GetKeyDown(escape) && !engine::ui::InputField::TakesKeys() &&
           !(lengthPopup && lengthPopup->shown);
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
