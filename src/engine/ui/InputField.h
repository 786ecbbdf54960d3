#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Text;

// A single-line text input. A press on it selects it and gives it the focus; while focused it
// takes the text typed each frame (Input::inputString, control characters dropped) from the
// frame after it got the focus, Backspace removes the last character, Return
// ends the edit, Escape ends it restoring the text it had when the edit began. The edit also ends
// when the selection moves away. onValueChanged fires on every change of the text; onEndEdit
// fires with the final text whenever an edit ends. With onFocusSelectAll, an edit begins with
// the whole text selected: the first typed text or Backspace replaces it.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    ~InputField() override;

    // Whether the keys of this frame are a field's: one has the focus, or an edit ended this
    // frame (Return and Escape end it in the field's own update, which may run before or after
    // whoever asks). Shortcuts that mean something else in a text ask this first.
    static bool TakesKeys();

    // Maximum length in characters (UTF-8 code points); 0 for none.
    int characterLimit = 0;
    bool readOnly = false;
    bool onFocusSelectAll = false;
    // Shows the text; optional.
    Ref<Text> textComponent;
    // Shown while the text is empty; optional.
    Ref<Graphic> placeholder;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    const std::string& text() const { return text_; }
    // Sets the text (cut to characterLimit); notifies when it changed.
    void SetText(const std::string& s);
    void SetTextWithoutNotify(const std::string& s);

    bool isFocused() const { return focused_; }
    // The whole text is selected and goes with the next typed text or Backspace.
    bool isAllSelected() const { return focused_ && allSelected_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

  private:
    void Set(const std::string& s, bool notify);
    void EndEdit(bool restore);
    void UpdateLabel();

    std::string text_;
    std::string original_;
    bool focused_ = false;
    bool allSelected_ = false;
    int focusFrame_ = -1;

    static inline int focusedCount_ = 0;
    static inline int endFrame_ = -1;
};

}  // namespace engine::ui
