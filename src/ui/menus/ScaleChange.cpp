/*
 * Starts a scale tween on the object's own transform, taking target, time and ease together from
 * either the in or the out set.
 */
#include "ui/menus/ScaleChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace Tovrin {

void ScaleChange::OnStatusTrue() {
    Play(true);
}

void ScaleChange::OnStatusFalse() {
    Play(false);
}

void ScaleChange::Play(bool on) {
    engine::tween::ScaleTo(transform(), on ? fadeInScale : fadeOutScale,
                           on ? fadeInTime : fadeOutTime)
        .SetEase(on ? fadeInEase : fadeOutEase);
}

}  // namespace Tovrin
