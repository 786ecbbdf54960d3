#include "ui/menus/ColorChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Tovrin {

void ColorChange::Awake() {
    if (!image) image = GetComponent<engine::ui::Image>();
}

void ColorChange::OnStatusTrue() {
    Play(true);
}

void ColorChange::OnStatusFalse() {
    Play(false);
}

void ColorChange::Play(bool on) {
    // An effect on an object that has never been active has not woken yet.
    if (!image) image = GetComponent<engine::ui::Image>();
    if (!image) return;
    if (effectRayCast) image->raycastTarget = on;
    engine::tween::ColorTo(image.get(), on ? fadeInColor : fadeOutColor,
                           on ? fadeInTime : fadeOutTime)
        .SetEase(on ? fadeInEase : fadeOutEase);
}

}  // namespace Tovrin
