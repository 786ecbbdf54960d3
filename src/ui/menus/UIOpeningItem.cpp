/*
 * Ignores the text passed in and calls BroadcastChange with false.
 */
#include "ui/menus/UIOpeningItem.h"

namespace Corvane::Designer {

void UIOpeningItem::OnChangeWidth(const std::string&) {
    BroadcastChange(false);
}

}  // namespace Corvane::Designer
