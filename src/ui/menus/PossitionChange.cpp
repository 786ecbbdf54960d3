#include "ui/menus/PossitionChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

void PossitionChange::OnStatusTrue() {
    Play(true);
}

void PossitionChange::OnStatusFalse() {
    Play(false);
}

void PossitionChange::Play(bool on) {
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
    if (!rectTransform) return;
    engine::tween::AnchorPosTo(rectTransform.get(), on ? fadeInPosition : fadeOutPosition,
                               on ? fadeInTime : fadeOutTime)
        .SetEase(on ? fadeInEase : fadeOutEase);
}

}  // namespace Tovrin
