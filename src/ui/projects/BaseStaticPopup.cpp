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
    engine::Vector4 c = openingMove.Update(openingBgColorSpring, Maths::ColorExt::ToVector4(target),
                                           [this] { OnBgColorArrived(); });
    bgImg->color = Maths::ColorExt::ToColor(c);
}

void BaseStaticPopup::OnBgColorArrived() {
    if (shown && bgBtn) bgBtn->SetEnabled(true);
}

}  // namespace Corvane::Designer
