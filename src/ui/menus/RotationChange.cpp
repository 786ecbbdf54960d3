#include "ui/menus/RotationChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

void RotationChange::OnStatusTrue() {
    Play(true);
}

void RotationChange::OnStatusFalse() {
    Play(false);
}

void RotationChange::Play(bool on) {
    engine::Transform* t = rectTransform ? rectTransform->transform() : transform();
    engine::tween::RotateTo(t, on ? fadeInRotation : fadeOutRotation, on ? fadeInTime : fadeOutTime)
        .SetEase(on ? fadeInEase : fadeOutEase);
}

}  // namespace Tovrin
