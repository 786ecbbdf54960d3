#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {

// A pressable control. A press on a button that is not interactable does nothing.
class Button : public Behaviour {
  public:
    bool interactable = true;
    Event<> onClick;

    void Press() {
        if (interactable && isActiveAndEnabled()) onClick.Invoke();
    }
};

}  // namespace engine::ui
