#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A pressable control. A click (through the event system) or Press() on a button that is not
// interactable does nothing.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    // Acts as a click.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::ui
