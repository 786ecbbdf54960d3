#pragma once

#include <string>

#include "ui/projects/TooltipHandler.h"

namespace engine::ui {
class Slider;
}

namespace Corvane::Designer {

// A slider's tooltip: its value with a unit, updated every frame while hovered.
class SliderTooltipHandler : public TooltipHandler {
  public:
    engine::Ref<engine::ui::Slider> slider;
    std::string suffix;
    // A number pattern: "0.00", "0.##", "#,##0.0", or "F2" / "N1" style.
    std::string format = "0.00";

    void Start() override;
    void Update() override;

    // The value written with `pattern`, rounding half away from zero.
    static std::string FormatNumber(double value, const std::string& pattern);
};

}  // namespace Corvane::Designer
