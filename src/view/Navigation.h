#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class InputField;
}

namespace Corvane::Designer {

// The project editor's way out: the back button (Escape, the device's back button) keeps the
// project and returns to the start screen. A project that holds items on any floor is saved
// under its name first; when that save cannot happen (no name yet, a failed write) the editor
// stays and asks for a name, so a drawing is never dropped. A project without any item is
// discarded. A sample opened from the catalogue leaves unsaved unless it was saved as a project.
class Navigation : public engine::Behaviour {
  public:
    static inline Navigation* instance = nullptr;
    // The open plan came from the sample catalogue; lives across scene loads.
    static inline bool IsCatalog = false;

    // The dialog that names a catalogue plan as a project, its name field and the button that
    // opens it (shown for catalogue plans only). All optional.
    engine::Ref<engine::GameObject> catalogRenamePenal;
    engine::Ref<engine::ui::InputField> nameField;
    engine::Ref<engine::GameObject> addAsProject;
    // A cover shown while leaving; optional.
    engine::Ref<engine::GameObject> whiteImg;
    // Asks the user for the project's name when leaving could not save; unset, the project
    // browser opens.
    std::function<void()> askForName;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void BackButtonPress();
    void AddButtonClicked();
    void AddAsProject();
    void CloseSaveProjectPenal();

  private:
    engine::Coroutine AfterFrame();
    void StayAndAskForName();

    bool idleLastFrame_ = false;
    bool leaving_ = false;
};

}  // namespace Corvane::Designer
