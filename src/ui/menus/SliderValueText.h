#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace Tovrin {

// Shows a slider's value in its text: in metres ("2.50m"), or, with names, the name at the
// value's whole position (halves to the even neighbour).
class SliderValueText : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Slider> slider;
    // The text on this object when left empty.
    engine::Ref<engine::ui::Text> text;
    std::vector<std::string> names;

    void Start() override;
    void Update() override;

    // What the text shows for `value`; empty for a position that has no name.
    std::string Describe(float value) const;

  private:
    void Show();

    bool shown_ = false;
    float shownValue_ = 0.0f;
};

}  // namespace Tovrin
