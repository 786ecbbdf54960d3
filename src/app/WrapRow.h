#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

// A row of buttons that breaks into a further row when it is wider than the room its parent's
// layout gives it (a dialog's "Cancel" and "Create" on a phone held upright), and joins again when
// there is room. The further row is a sibling just after the first, aligned as the first, and
// breaks in turn.
class WrapRow : public engine::Behaviour {
  public:
    // Where the row must end when its parent lets it run on (a list row's card), less the inset;
    // without it, inside the parent's padding.
    engine::Ref<engine::ui::RectTransform> bounds;
    float inset = 0.0f;

    void Update() override;

  private:
    float Room() const;
    engine::Transform* SecondRow();

    engine::Ref<engine::GameObject> second_;
};

}  // namespace Tovrin
