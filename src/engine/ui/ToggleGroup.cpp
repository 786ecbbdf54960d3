/*
 * Lists the toggles that joined and switches the others off when one goes on. Toggle registers and
 * unregisters itself and calls NotifyToggleOn; ForceOff then goes back through each toggle's own
 * setter, so that its check mark and event follow.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {
void ForceOff(Toggle* t, bool notify) {
    if (!t->isOn()) return;
    // Switching off through the group bypasses the keep-one-on rule of Toggle::Set.
    ToggleGroup* g = t->group();
    // The flag is the group's public setting, so it is only raised for the call and then put back.
    bool allow = g ? g->allowSwitchOff : true;
    if (g) g->allowSwitchOff = true;
    if (notify)
        t->SetIsOn(false);
    else
        t->SetIsOnWithoutNotify(false);
    if (g) g->allowSwitchOff = allow;
}
}  // namespace

void ToggleGroup::Register(Toggle* t) {
    // Entries whose toggle is gone are dropped first; the search then keeps a toggle that
    // registers twice from being listed twice.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end())
        toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A copy, because listeners run by ForceOff may change toggles_ during the loop.
    auto snapshot = toggles_;
    for (auto& t : snapshot)
        if (t && t.get() != toggle) ForceOff(t.get(), sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    auto snapshot = toggles_;
    for (auto& t : snapshot)
        if (t) ForceOff(t.get(), sendCallback);
}

}  // namespace engine::ui
