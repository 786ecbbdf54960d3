#include "ui/projects/TooltipHandler.h"

#include "ui/projects/Tooltip.h"

namespace Corvane::Designer {

void TooltipHandler::OnPointerEnter(engine::ui::PointerEventData&) {
    handled = true;
    Tooltip::Show(ToUpper(text));
}

void TooltipHandler::OnPointerExit(engine::ui::PointerEventData&) {
    handled = false;
    Tooltip::Hide();
}

void TooltipHandler::OnDisable() {
    // A control hidden under the pointer gets no exit; its label must not stay on screen.
    if (!handled) return;
    handled = false;
    Tooltip::Hide();
}

std::string TooltipHandler::ToUpper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace Corvane::Designer
