#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
class InputField;
class RawImage;
class Text;
}  // namespace engine::ui

namespace Corvane::Designer::UI {

class UISavingItem;

// The options panel of a saved project in the project browser: the project's name and picture,
// with rename (through its own dialog, refused for a name another project has), duplicate,
// delete (which asks first) and share.
class OptionMenu : public engine::Behaviour {
  public:
    static inline engine::Ref<OptionMenu> instaince;

    engine::Ref<UISavingItem> selectedItem;
    engine::Ref<engine::ui::Text> projectName;
    engine::Ref<engine::ui::RawImage> projectImage;
    engine::Ref<engine::GameObject> renameUi;
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Button> rename;

    void Awake() override;
    void OnDestroy() override;

    void SelectThisItem(UISavingItem* item);
    void DisablePenal();
    void DeletedButton();
    void RenameButton();
    void RenameButtonClicked();
    void RanameCloseButtonClicked();
    void DisableNamePenal();
    void Duplicate();
    void SharePhoto();
};

}  // namespace Corvane::Designer::UI
