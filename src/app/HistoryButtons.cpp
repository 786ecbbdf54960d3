/*
 * Makes two narrow arrow chips and hands them to the history. No press handler is attached here,
 * so without a history the chips are still made and returned but are connected to nothing.
 */
#include "app/HistoryButtons.h"

#include "app/EditorHistory.h"
#include "app/UiWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/projects/TooltipHandler.h"

namespace Tovrin {

namespace {

engine::ui::Button* ArrowChip(engine::Transform* row, const char* name, const char* arrow, int at) {
    engine::ui::Button* button = MakeButton(row, name, arrow);
    auto* group = button->GetComponent<engine::ui::HorizontalLayoutGroup>();
    // The side padding goes so that the lone arrow has the whole 52 units of width.
    group->padding.left = group->padding.right = 0.0f;
    button->GetComponent<engine::ui::LayoutElement>()->preferredWidth = 52.0f;
    button->GetComponentInChildren<engine::ui::Text>()->fontSize = 30;
    button->gameObject()->AddComponent<Corvane::Designer::TooltipHandler>()->text = name;
    // Undo is moved to place 0 first, then redo to 1, ahead of whatever the row already holds.
    button->transform()->SetSiblingIndex(at);
    return button;
}

}  // namespace

HistoryButtons MakeHistoryButtons(engine::Transform* row, EditorHistory* history) {
    HistoryButtons out;
    out.undo = ArrowChip(row, "Undo", "\u21B6", 0);
    out.redo = ArrowChip(row, "Redo", "\u21B7", 1);
    if (history) {
        history->undoButton = out.undo;
        history->redoButton = out.redo;
    }
    return out;
}

}  // namespace Tovrin
