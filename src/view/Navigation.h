#pragma once

#include <functional>

#include "core/GameEditorEvents.h"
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
// discarded. A sample opened from the catalogue is offered to be added as a project when the
// user leaves it; declined, it leaves unsaved.
class Navigation : public engine::Behaviour {
  public:
    static inline Navigation* instance = nullptr;
    // The open plan came from the sample catalogue; lives across scene loads.
    static inline bool IsCatalog = false;

    // The dialog that names a catalogue plan as a project, its name field and the button that
    // opens it (shown while the plan is a catalogue plan not yet kept). All optional.
    engine::Ref<engine::GameObject> catalogRenamePenal;
    engine::Ref<engine::ui::InputField> nameField;
    engine::Ref<engine::GameObject> addAsProject;
    // The dialog's way out without adding, shown only when the dialog was offered on leaving.
    engine::Ref<engine::GameObject> leaveWithoutAdding;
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
    // True when the plan was kept under the entered name; then a leave that offered it goes on.
    bool AddAsProject();
    void CloseSaveProjectPenal();
    // The dialog's "Leave without adding": the catalogue plan is left unsaved.
    void LeaveWithoutAdding();
    // The open plan is a catalogue sample that has not been kept as a project.
    static bool UnkeptCatalogPlan();

  private:
    engine::Coroutine AfterFrame();
    void StayAndAskForName();
    void OfferToAdd();
    void OnFileLoaded(Corvane::Events::GameEditorEvents::FileType type);
    void OnRequestAction(Corvane::Events::GameEditorEvents::Action action, bool active);

    bool idleLastFrame_ = false;
    bool leaving_ = false;
    // The add dialog is up because the user asked to leave; `declined_` once they chose to go.
    bool leaveAfterAdding_ = false;
    bool declined_ = false;
};

}  // namespace Corvane::Designer
