/*
 * The new text is not read; BroadcastChange(false) does the work.
 */
#include "ui/menus/UIRoomItem.h"

namespace Corvane::Designer {

void UIRoomItem::OnChangeWidth(const std::string&) {
    BroadcastChange(false);
}

}  // namespace Corvane::Designer
