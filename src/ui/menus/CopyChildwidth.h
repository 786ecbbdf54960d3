#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace Tovrin {

// Keeps its rectangle the size of its first descendant rectangle, every frame.
class CopyChildwidth : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::RectTransform> my;
    engine::Ref<engine::ui::RectTransform> myChild;

    void Start() override;
    void Update() override;
};

}  // namespace Tovrin
