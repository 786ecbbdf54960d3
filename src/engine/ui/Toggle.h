#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

// An on/off control. In a group, at most one toggle is on, and unless the group allows
// switching off, clicking the one that is on leaves it on. onValueChanged fires only when the
// state really changes; when a toggle of a group goes on, the one that was on reports false
// before the new one reports true.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    // The check mark: enabled exactly while the toggle is on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const;
    // Joins `g` (null: leaves the group). A toggle that is on becomes the group's one toggle on.
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
