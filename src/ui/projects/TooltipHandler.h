#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace Corvane::Designer {

// Shows `text`, in capitals, in the tooltip while the pointer is over the control.
class TooltipHandler : public engine::Behaviour,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler {
  public:
    std::string text;
    // The pointer is over the control.
    bool handled = false;

    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void OnDisable() override;

    // ASCII letters to capitals; other characters are kept.
    static std::string ToUpper(std::string s);
};

}  // namespace Corvane::Designer
