#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Tovrin {

// Lays the alert out for the screen it shows on: as it was made where its window fits, and on a
// screen narrower than that (a phone held upright) as a card of the screen's width with smaller
// type and finger-sized buttons side by side.
class AlertLayout : public engine::Behaviour {
  public:
    float margin = 16.0f;

    void Awake() override;
    void Update() override;

  private:
    struct Part {
        std::string name;
        engine::Vector2 position, size;
        // The font size of a text part and of a button's labels; 0 for the window.
        int fontSize = 0;
    };
    // Where the parts are in the layout the alert was made with.
    std::vector<Part> wide_;
    bool narrow_ = false;

    void Apply(bool narrow, float width);
};

}  // namespace Tovrin
