#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Base of the toolkit's behaviours: makes sure the object has a RectTransform when it wakes.
// Subclasses that override Awake call UIBehaviour::Awake first.
class UIBehaviour : public Behaviour {
  public:
    void Awake() override;
    RectTransform* rectTransform() const;
    // Active, enabled and not being destroyed.
    bool IsActive() const { return isActiveAndEnabled() && !IsDestroyRequested(); }
};

}  // namespace engine::ui
