#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalBehave.h"

namespace engine::ui {
class RectTransform;
}

namespace Tovrin {

// Carries size targets but, as the plain effect, only shows and hides its object.
class SizeChange : public PenalBehave {
  public:
    engine::Vector2 fadeInPosition{0.0f};
    engine::Vector2 fadeOutPosition{0.0f};
    engine::Ref<engine::ui::RectTransform> rectTransform;
};

}  // namespace Tovrin
