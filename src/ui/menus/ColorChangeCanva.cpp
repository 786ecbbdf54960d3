#include "ui/menus/ColorChangeCanva.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Tovrin {

void ColorChangeCanva::Start() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
}

void ColorChangeCanva::OnStatusTrue() {
    Play(true);
}

void ColorChangeCanva::OnStatusFalse() {
    Play(false);
}

void ColorChangeCanva::Play(bool on) {
    // A button may switch before this effect's first frame.
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (!canvasGroup) return;
    engine::tween::FadeTo(canvasGroup.get(), on ? 1.0f : 0.0f, on ? fadeInTime : fadeOutTime)
        .SetEase(on ? fadeInEase : fadeOutEase);
    canvasGroup->interactable = on;
    canvasGroup->blocksRaycasts = on;
}

}  // namespace Tovrin
