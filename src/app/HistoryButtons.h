#pragma once

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}

namespace Tovrin {

class EditorHistory;

struct HistoryButtons {
    engine::ui::Button* undo = nullptr;
    engine::ui::Button* redo = nullptr;
};

// "Undo" and "Redo" as two square chips with turning arrows at the start of a top bar's `row`,
// found by their names, explained by their tooltips and greyed by `history` while there is
// nothing to step to.
HistoryButtons MakeHistoryButtons(engine::Transform* row, EditorHistory* history);

}  // namespace Tovrin
