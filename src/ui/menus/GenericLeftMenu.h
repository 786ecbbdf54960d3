#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "maths/Springs.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Corvane::Designer::UI {

// A side panel that slides between a closed and an open x, over a background button that fades
// in behind it and closes it when tapped.
class GenericLeftMenu : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> bgButton;
    engine::Ref<engine::ui::Image> bgButtonImg;
    engine::Ref<engine::ui::Button> openButton;
    bool isOpen = false;
    engine::Ref<engine::ui::RectTransform> rt;
    float closedX = -240.0f;
    float openX = 240.0f;
    Maths::Springs openingMove;
    Maths::FloatSpring openingPosSpring;
    Maths::Vector4Spring openingBgAlphaSpring;
    engine::Color openBgColorTarget{0.0f, 0.0f, 0.0f, 0.4f};
    engine::Color closedBgColorTarget{0.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    void Update() override;
    virtual void BuildMenu() {}
    virtual void Close();
    virtual void Open(bool close);

    void OnClickOpen();
    void OnBGAnimCompleted();
    virtual void OnLevelLoaded() {}
};

}  // namespace Corvane::Designer::UI
