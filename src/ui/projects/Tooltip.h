#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Designer {

// The one hover label of a scene. With a mouse it shows the text in a small label beside the
// pointer and follows it; on touch screens, where nothing hovers, showing does nothing.
class Tooltip : public engine::Behaviour {
  public:
    static inline engine::Ref<Tooltip> instance;

    // The label's backdrop (found as "Background" below this object when left empty); shown
    // exactly while a text is shown. Its pivot is the corner placed at the pointer.
    engine::Ref<engine::GameObject> background;
    // The text (found below the backdrop when left empty).
    engine::Ref<engine::ui::Text> label;
    // From the pointer to the label, in screen pixels.
    engine::Vector2 offset{16.0f, -20.0f};
    // Space around the text, in interface units.
    engine::Vector2 padding{12.0f, 6.0f};
    bool shown = false;

    static void Show(const std::string& text);
    static void Hide();

    void Awake() override;
    void LateUpdate() override;

    // What the label shows now; empty while hidden.
    std::string CurrentText() const;

  private:
    void ShowText(const std::string& text);
    void Place();
};

}  // namespace Corvane::Designer
