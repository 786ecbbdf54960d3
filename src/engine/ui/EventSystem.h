#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Routes pointer input to the interface. `current` is the one of the running scene.
class EventSystem : public Behaviour {
  public:
    static inline EventSystem* current = nullptr;

    void Awake() override {
        if (!current) current = this;
    }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
    // Whether the pointer (the mouse, or the given finger) is over an element that catches
    // pointers.
    virtual bool IsPointerOverGameObject(int pointerId = -1) const {
        (void)pointerId;
        return pointerOverOverride;
    }

    // Set by tests and by the toolkit until it answers from its own hit test.
    bool pointerOverOverride = false;
};

}  // namespace engine::ui
