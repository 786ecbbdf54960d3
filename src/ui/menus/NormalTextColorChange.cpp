#include "ui/menus/NormalTextColorChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace Tovrin {

void NormalTextColorChange::Start() {
    if (!text) text = GetComponent<engine::ui::Text>();
}

void NormalTextColorChange::OnStatusTrue() {
    Play(true);
}

void NormalTextColorChange::OnStatusFalse() {
    Play(false);
}

void NormalTextColorChange::Play(bool on) {
    if (!text) text = GetComponent<engine::ui::Text>();
    if (!text) return;
    engine::tween::ColorTo(text.get(), on ? fadeInColor : fadeOutColor,
                           on ? fadeInTime : fadeOutTime)
        .SetEase(on ? fadeInEase : fadeOutEase);
}

}  // namespace Tovrin
