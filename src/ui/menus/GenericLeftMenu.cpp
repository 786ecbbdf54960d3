/*
 * Slides a panel and fades its background by springs that Update moves each frame towards targets
 * chosen by isOpen. Clicks and callers only change that flag through Open, so reversing midway
 * carries on from the current position.
 */
#include "ui/menus/GenericLeftMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "maths/ColorExt.h"

namespace Corvane::Designer::UI {

void GenericLeftMenu::Start() {
    rt = GetComponent<engine::ui::RectTransform>();
    isOpen = false;
    openingPosSpring.Value = closedX;
    if (rt) rt->anchoredPosition.x = closedX;
    if (openButton) openButton->onClick.Add(this, &GenericLeftMenu::OnClickOpen);
    if (bgButton) {
        bgButton->onClick.Add(this, &GenericLeftMenu::OnClickOpen);
        // Inactive while closed, so it can't catch taps.
        bgButton->gameObject()->SetActive(false);
        bgButtonImg = bgButton->GetComponent<engine::ui::Image>();
    }
    BuildMenu();
}

void GenericLeftMenu::Update() {
    const float x = openingMove.Update(openingPosSpring, isOpen ? openX : closedX);
    if (rt) rt->anchoredPosition.x = x;
    if (bgButtonImg) {
        const engine::Color& target = isOpen ? openBgColorTarget : closedBgColorTarget;
        engine::Vector4 c =
            openingMove.Update(openingBgAlphaSpring, Maths::ColorExt::ToVector4(target),
                               [this] { OnBGAnimCompleted(); });
        bgButtonImg->color = Maths::ColorExt::ToColor(c);
    }
}

void GenericLeftMenu::OnBGAnimCompleted() {
    // After a closing fade this turns the background off; after an opening one it stays on.
    if (bgButton) bgButton->gameObject()->SetActive(isOpen);
}

void GenericLeftMenu::OnClickOpen() {
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    // The argument means close: from a closed panel wasOpen is false, and Open(false) opens it.
    Open(wasOpen);
}

void GenericLeftMenu::Close() {
    Open(true);
}

void GenericLeftMenu::Open(bool close) {
    isOpen = !close;
    // Needed for closing too, as the fade-out must be visible until OnBGAnimCompleted hides it.
    if (bgButton) bgButton->gameObject()->SetActive(true);
    // Drawn above its siblings while it slides.
    transform()->SetAsLastSibling();
}

}  // namespace Corvane::Designer::UI
