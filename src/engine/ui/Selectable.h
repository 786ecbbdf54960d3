#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Graphic;

// Tints of a control in each of its states; the drawer multiplies its target graphic's colour
// by the tint of the current state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls: a control the pointer can hover, press and select, unless it is not
// interactable (itself or through a CanvasGroup above it). A control that is not interactable
// still blocks pointers from what lies behind it.
class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    // The graphic tinted by the state; the graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    Selectable();
    ~Selectable() override;
    // The selectables on active objects of the loaded scenes, enabled or not, in tree order (as
    // FindObjectsOfType gives them), without a walk of the scene.
    static std::vector<Selectable*> allSelectables();

    void Awake() override;
    void OnDisable() override;

    // interactable, active and enabled, and allowed by every CanvasGroup above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    Color CurrentTint() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine::ui
