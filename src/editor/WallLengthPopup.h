#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "ui/projects/BaseStaticPopup.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace Corvane::Designer {
class ControlPoint;
}

namespace Tovrin {

// The number field a tap on a wall's length label opens. The length typed, in metres, moves the
// point at the wall's end along the wall (OK or Return); a text that is not a length from
// MinLength to MaxLength is refused with a short message on the card and changes nothing.
// Cancel or Escape closes it. While it exists it answers the point controllers' length-field
// hook.
class WallLengthPopup : public Corvane::Designer::BaseStaticPopup {
  public:
    static inline engine::Ref<WallLengthPopup> Instance;

    // Shorter walls cannot be drawn apart from their points; longer ones leave the plan's area.
    static constexpr float MinLength = 0.05f;
    static constexpr float MaxLength = 50.0f;

    engine::Ref<engine::ui::InputField> field;
    engine::Ref<engine::ui::Text> message;
    engine::Ref<engine::ui::Button> okBtn, cancelBtn;
    engine::Ref<Corvane::Designer::ControlPoint> currentControlPoint;

    // A typed length: metres, or the message that refuses the text. Spaces around it, a
    // trailing "m" and a decimal comma are allowed.
    struct Parsed {
        std::optional<float> metres;
        std::string message;
    };
    static Parsed ParseLength(std::string_view text);

    // Opens for the wall that ends at `cp`, with its length in the field, selected.
    void Show(Corvane::Designer::ControlPoint* cp);
    using BaseStaticPopup::Show;
    void Hide() override;
    // OK: applies the typed length, or shows why it cannot.
    void Apply();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Focus();
};

}  // namespace Tovrin
