#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

// Keeps a panel of a fixed width inside a narrower parent: on a phone held upright the panel
// takes the parent's width less a margin on each side, elsewhere the width it was made with.
// Only for panels anchored at one point across (a centred card, a side panel).
class WidthWithinParent : public engine::Behaviour {
  public:
    // The width the panel was made with, taken when it starts (0: take it then).
    float width = 0.0f;
    float margin = 16.0f;
    // Narrowed, the panel's left edge stays where the made width puts it: a side panel that
    // slides between fixed places.
    bool holdLeftEdge = false;

    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();

    float pivot_ = 0.0f;
};

}  // namespace Tovrin
