#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace Tovrin {
class UIButton;
}

namespace Corvane::Designer {
class UIBaseItem;
}

// The dialog that names a drawn item when it is created and renames it from its menu entry.
// The field starts with the item's name, so OK (or Return) keeps the name the menu gave it.
class CompoName : public engine::Behaviour {
  public:
    static inline engine::Ref<CompoName> instance;

    engine::Ref<engine::ui::Text> tital, lable, buttonText, nameDisplay;
    engine::Ref<engine::ui::InputField> tmpInput;
    // The hint the field shows while it is empty ("Room's Name").
    engine::Ref<engine::ui::Text> inputHint;
    std::string CurrentName;
    engine::Ref<Corvane::Designer::UIBaseItem> selectedUib;
    // Its on state shows the dialog.
    engine::Ref<Tovrin::UIButton> uibutton;
    engine::Ref<engine::ui::Button> doneButton;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void DisplayForCreateX(Corvane::Designer::UIBaseItem* item);
    void DisplayForRenameX(Corvane::Designer::UIBaseItem* item);
    void DoneButtonClicked();
    void CancleButtonClicked();

    bool IsShown() const;
    bool IsRenaming() const { return renaming_; }

  private:
    void Display(Corvane::Designer::UIBaseItem* item, const std::string& title,
                 const std::string& button, bool renaming);
    void SwitchOff();

    bool renaming_ = false;
};
