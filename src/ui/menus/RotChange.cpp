#include "ui/menus/RotChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

void RotChange::OnStatusTrue() {
    Play(true);
}

void RotChange::OnStatusFalse() {
    Play(false);
}

void RotChange::Play(bool on) {
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
    engine::Transform* t = rectTransform ? rectTransform->transform() : transform();
    engine::tween::LocalRotateTo(t, {0.0f, 0.0f, on ? fadeInAngle : fadeOutAngle},
                                 on ? fadeInTime : fadeOutTime)
        .SetEase(on ? fadeInEase : fadeOutEase);
}

}  // namespace Tovrin
