/*
 * Passes a behaviour's enabling, routines and timers on to Lifecycle, keeping only the enabled
 * flag here.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before Lifecycle is told, so code run by that call reads the new value, and setting
    // the same value again returns at once.
    enabled_ = value;
    if (value)
        Lifecycle::Wake(this);
    else
        Lifecycle::Disable(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

int Behaviour::StartCoroutine(Coroutine routine) {
    return Lifecycle::AddRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(int id) {
    Lifecycle::StopRoutine(this, id);
}

void Behaviour::StopAllCoroutines() {
    Lifecycle::StopRoutines(this, false);
}

void Behaviour::Invoke(std::function<void()> fn, float seconds) {
    Lifecycle::AddTimer(this, std::move(fn), seconds);
}

void Behaviour::CancelInvoke() {
    Lifecycle::CancelTimers(this);
}

}  // namespace engine
