#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace Corvane::Designer {

// The editor's keyboard and mouse questions, asked once per frame by their users.
class RCInputs : public engine::Behaviour {
  public:
    static inline engine::KeyCode resetCamera = engine::KeyCode::F;
    static inline engine::KeyCode save = engine::KeyCode::S;
    static inline engine::KeyCode switchPerspective = engine::KeyCode::Space;
    static inline engine::KeyCode openSaveFolder = engine::KeyCode::D;
    static inline engine::KeyCode toggleGizmos = engine::KeyCode::G;
    static inline engine::KeyCode toggleRoofs = engine::KeyCode::R;
    static inline engine::KeyCode toggleExteriorWalls = engine::KeyCode::E;
    static inline engine::KeyCode escape = engine::KeyCode::Escape;
    static inline engine::KeyCode leftAlt = engine::KeyCode::LeftAlt;

    // The pointer (a touching finger, else the mouse) is over an element of the user interface.
    static bool IsOverUI();
    // A text field is taking the keyboard: its letters are not shortcuts.
    static bool TextFieldHasFocus();
    // Control (or Command) is held while a key goes down.
    static bool ControlKey();

    static bool ResetCamera();
    static bool SavePressed();
    static bool ChangePlanMode();
    static bool OpenSaveFolderPressed();
    static bool ToggleGizmo();
    static bool ToggleRoof();
    static bool ToggleExteriorWalls();
    // Not while a text field takes the keys or the wall-length popup is open: Escape there
    // closes only them.
    static bool EscapePressed();
    static bool AltPressed();
    static bool ReleaseDrag();
    static bool OptionPress();
};

}  // namespace Corvane::Designer
