/*
 * Replaces the base Start without calling it: the panel goes to its closed x and BuildMenu runs,
 * but no click handlers are added.
 */
#include "ui/menus/E_GenericLeftMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Designer::UI {

void E_GenericLeftMenu::Start() {
    rt = GetComponent<engine::ui::RectTransform>();
    if (rt) rt->anchoredPosition.x = closedX;
    if (bgButton) bgButtonImg = bgButton->GetComponent<engine::ui::Image>();
    BuildMenu();
}

}  // namespace Corvane::Designer::UI
