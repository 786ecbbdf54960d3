#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Sizes its own rectangle to its preferred size, per axis: that of the layout group on the same
// object (a list's content growing with its rows), else of its Text (a label hugging its words),
// a LayoutElement on the object overriding either. Without a group or a text it does nothing.
class ContentSizeFitter final : public UIBehaviour {
  public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutSize();
};

}  // namespace engine::ui
