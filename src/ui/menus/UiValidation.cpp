/*
 * Switches groups of buttons on and off when the view changes, and the component list button on
 * every Update. On3dActive and On2dActive mirror each other: each enables its own view's buttons,
 * disables the other's and clicks off a mode that is still on.
 */
#include "ui/menus/UiValidation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/menus/UIButton.h"

namespace Tovrin {

namespace {

void SetInteractable(const engine::Ref<UIButton>& b, bool interactable) {
    if (b && b->button) b->button->interactable = interactable;
}

bool IsOn(const engine::Ref<UIButton>& b) {
    return b && b->currentStatus;
}

// As a tap would, with whatever else the scene bound to the button.
void PerformClick(const engine::Ref<UIButton>& b) {
    if (!b) return;
    if (b->button)
        b->button->onClick.Invoke();
    else
        b->ButtonClicked();
}

void SetTaggedInteractable(const std::string& tag, bool interactable) {
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag))
        if (auto* s = go->GetComponent<engine::ui::Selectable>()) s->interactable = interactable;
}

}  // namespace

void UiValidation::SetOpeningDrawButtons(bool interactable) {
    // Rebuilt on each switch, so the list holds just what the finder returns now; with no finder
    // installed it stays empty.
    allUIOpeningItem.clear();
    if (findOpeningDrawButtons)
        for (engine::ui::Selectable* s : findOpeningDrawButtons())
            if (s) allUIOpeningItem.emplace_back(s);
    for (auto& s : allUIOpeningItem)
        if (s) s->interactable = interactable;
}

void UiValidation::On3dActive() {
    SetInteractable(wall, true);
    SetInteractable(roof, true);
    SetInteractable(allview, true);
    SetInteractable(createCompo, false);
    if (IsOn(exitFromDraw)) PerformClick(exitFromDraw);
    SetTaggedInteractable(kDisplayButtonTag, true);
    SetOpeningDrawButtons(false);
}

void UiValidation::On2dActive() {
    SetInteractable(createCompo, true);
    SetInteractable(allview, false);
    // Roof and wall are clicked off first and disabled only afterwards.
    if (IsOn(roof)) PerformClick(roof);
    if (IsOn(wall)) PerformClick(wall);
    SetInteractable(wall, false);
    SetInteractable(roof, false);
    SetTaggedInteractable(kDisplayButtonTag, false);
    SetOpeningDrawButtons(true);
}

void UiValidation::Update() {
    CheckCompo();
}

void UiValidation::CheckCompo() {
    if (!CompoHolder) return;
    const bool any = CompoHolder->childCount() > 0;
    SetInteractable(displayCompo, any);
    // This runs every frame, so the click has to turn the status off, or it would be repeated on
    // the next Update.
    if (!any && IsOn(displayCompo)) PerformClick(displayCompo);
}

}  // namespace Tovrin
