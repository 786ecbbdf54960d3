#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}
namespace Corvane::Designer {
class FadeMaterialsOnKey;
}

namespace Tovrin {

// Shows on its chip whether the plan's guides (the dashed and the opening lines) are shown: in
// the accent while they are, as the roof and walls chips show theirs, a plain chip while hidden,
// whatever switched them (the chip, the G key, the start of a drawing).
class GuidesButton : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<Corvane::Designer::FadeMaterialsOnKey> guides;

    void LateUpdate() override;

  private:
    void Paint(bool shown);
    int painted_ = -1;
};

// The "Guides" chip at the foot of the view buttons' column, for hands without a G key: a tap
// asks for the same toggle as G.
GuidesButton* MakeGuidesButton(engine::Transform* column,
                               Corvane::Designer::FadeMaterialsOnKey* guides);

}  // namespace Tovrin
