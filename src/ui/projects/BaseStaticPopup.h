#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "maths/Springs.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Corvane::Designer {

// A panel shown and hidden over a background that dims while it is shown. A tap on the
// background closes it from the moment it shows, while the dim still fades in.
class BaseStaticPopup : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> contentGo;
    // Optional; its image and button are taken at creation.
    engine::Ref<engine::GameObject> bgGo;
    engine::Ref<engine::ui::Button> bgBtn;
    engine::Ref<engine::ui::Image> bgImg;
    engine::Ref<engine::ui::Button> closeBtn;
    bool clickBgToClosePopup = false;
    engine::Color openBgColor{0.0f, 0.0f, 0.0f, 0.4f};
    engine::Color closeBgColor{0.0f, 0.0f, 0.0f, 0.0f};
    Maths::Springs openingMove;
    Maths::Vector4Spring openingBgColorSpring;
    bool shown = false;

    void Awake() override;
    void Update() override;

    virtual void Show();
    virtual void Hide();
    void Show(bool v);
    void Toggle();
};

}  // namespace Corvane::Designer
