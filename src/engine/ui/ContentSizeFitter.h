#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Sizes its own rectangle to the preferred size of the layout group on the same object (a list's
// content growing with its rows), per axis.
class ContentSizeFitter : public UIBehaviour {
  public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutSize();
};

}  // namespace engine::ui
