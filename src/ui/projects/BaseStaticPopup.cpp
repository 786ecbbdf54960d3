#include "ui/projects/BaseStaticPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "maths/ColorExt.h"

namespace Corvane::Designer {

void BaseStaticPopup::Awake() {
    if (bgGo) {
        bgImg = bgGo->GetComponent<engine::ui::Image>();
        bgBtn = bgGo->GetComponent<engine::ui::Button>();
        if (bgBtn && clickBgToClosePopup) bgBtn->onClick.Add([this] { Hide(); }, this);
    }
    if (closeBtn) closeBtn->onClick.Add([this] { Hide(); }, this);
    Hide();
}

void BaseStaticPopup::Show() {
    if (contentGo) contentGo->SetActive(true);
    if (bgImg) bgImg->raycastTarget = true;
    // At once, not when the dim arrives: a tap on the background must close the popup the
    // moment it is seen. A click needs its press on the background, which was not there yet
    // when the opening press came, so that press cannot close it.
    if (bgBtn) bgBtn->SetEnabled(true);
    shown = true;
}

void BaseStaticPopup::Hide() {
    if (contentGo) contentGo->SetActive(false);
    if (bgBtn) bgBtn->SetEnabled(false);
    if (bgImg) bgImg->raycastTarget = false;
    shown = false;
}

void BaseStaticPopup::Show(bool v) {
    if (v)
        Show();
    else
        Hide();
}

void BaseStaticPopup::Toggle() {
    shown = !shown;
    Show(shown);
}

void BaseStaticPopup::Update() {
    if (!bgImg) return;
    const engine::Color& target = shown ? openBgColor : closeBgColor;
    engine::Vector4 c =
        openingMove.Update(openingBgColorSpring, Maths::ColorExt::ToVector4(target));
    bgImg->color = Maths::ColorExt::ToColor(c);
}

}  // namespace Corvane::Designer
