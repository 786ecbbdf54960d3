/*
 * Every frame, raises the first open panel that lies below the list's highest sibling index to
 * that index; otherwise moves nothing.
 */
#include "app/OpenPanelOnTop.h"

#include <algorithm>

namespace Tovrin {

void OpenPanelOnTop::LateUpdate() {
    int top = -1;
    for (const Panel& p : panels)
        if (p.root) top = std::max(top, p.root->GetSiblingIndex());
    for (const Panel& p : panels)
        if (p.menu && p.menu->isOpen && p.root && p.root->GetSiblingIndex() < top) {
            p.root->SetSiblingIndex(top);
            return;
        }
}

}  // namespace Tovrin
