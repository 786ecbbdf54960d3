#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/menus/PenalBehave.h"

namespace Tovrin {

// The body the tweening effects share; they differ only by the property they drive. Switched on,
// the property goes to the "in" value with the "in" time and ease; switched off, to the "out"
// value with the "out" ones. Drive(target, value, seconds) starts the tween; Self gives the
// object it drives (Target(), null while there is none) and the value for a state
// (FadeValue(on)); Switched(target, on) changes what an effect changes at once.
template <class Self, auto Drive>
class PenalTween : public PenalBehave {
  public:
    void OnStatusTrue() override { Play(true); }
    void OnStatusFalse() override { Play(false); }

  protected:
    // The component `ref` names, looked up on this object while it is empty: a button may
    // switch an effect whose object has not woken yet.
    template <class C>
    C* Found(engine::Ref<C>& ref) {
        if (!ref) ref = GetComponent<C>();
        return ref.get();
    }

    template <class Target>
    void Switched(Target&, bool) {}

  private:
    void Play(bool on) {
        Self& self = static_cast<Self&>(*this);
        auto* target = self.Target();
        if (!target) return;
        self.Switched(*target, on);
        Drive(target, self.FadeValue(on), on ? fadeInTime : fadeOutTime)
            .SetEase(on ? fadeInEase : fadeOutEase);
    }
};

}  // namespace Tovrin
