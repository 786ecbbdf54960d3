#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

// A row of buttons that gives way when it is wider than the room its parent's layout gives it (a
// dialog's "Cancel" and "Create" on a phone held upright), and comes back when there is room.
class WrapRow : public engine::Behaviour {
  public:
    // What the row does where its buttons do not fit side by side at their own widths.
    enum class Overflow {
        // Breaks into a further row, a sibling just after the first and aligned as it, which
        // breaks in turn (a list row's chips).
        Flow,
        // Stacks every button in a row of its own at the full width, the one that confirms on
        // top (a dialog's answers).
        Stack,
        // Keeps one row whose buttons share its width equally (tabs).
        Share,
        // Hides `droppable` while the rest do not fit beside it (the app's name in a top bar).
        Drop,
    };
    Overflow overflow = Overflow::Flow;
    // Where the row must end when its parent lets it run on (a list row's card), less the inset;
    // without it, inside the parent's padding.
    engine::Ref<engine::ui::RectTransform> bounds;
    float inset = 0.0f;
    // Where a flowing row goes, with the rows it broke into, when its buttons do not fit in one
    // line where it was made: under the picture beside it, where it has the card's width.
    engine::Ref<engine::Transform> narrowParent;
    // A stacking row above this one in the same card: while it stands stacked, this one's buttons
    // fill the card's width side by side where they fit, so that the card's buttons line up.
    engine::Ref<WrapRow> follows;
    // The part a dropping row hides.
    engine::Ref<engine::GameObject> droppable;

    void Update() override;

    // Whether the buttons stand one above another now.
    bool stacked() const { return column_ && column_->enabled(); }

  private:
    float Room() const;
    bool AlignedRight() const;
    engine::Transform* SecondRow();
    void Flow(float room);
    // The rows this one broke into, itself first.
    std::vector<engine::Transform*> Chain() const;
    // Moves the chain to `parent`, at `index` there, with every button back in the first row.
    void MoveChain(engine::Transform* parent, int index);
    void Stack(float room);
    void Share(float room);
    void Unshare();
    void Drop(float room);

    engine::Ref<engine::GameObject> second_;
    // Where the row was made, while it stands in narrowParent.
    engine::Ref<engine::Transform> home_;
    int homeIndex_ = 0;
    // The layout of the stacked buttons, beside the row's own and enabled instead of it.
    engine::Ref<engine::ui::VerticalLayoutGroup> column_;
    // The buttons' own widths while they share the row.
    std::vector<std::pair<engine::Ref<engine::ui::LayoutElement>, float>> shared_;
    // Whether the row spreads its buttons across its width as it was made, taken when it starts.
    std::optional<bool> madeExpanding_;
};

}  // namespace Tovrin
