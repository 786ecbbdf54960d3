#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "ui/projects/UISaving.h"

namespace engine::ui {
class Button;
class RawImage;
class Text;
}  // namespace engine::ui

namespace Corvane::Designer {

// One floor of the floors menu: its name, its thumbnail and the buttons that open, duplicate,
// delete and move it. The entry's place among its siblings is the floor's place in the plan:
// the first entry is the top floor.
class UIFloorItem : public engine::Behaviour {
  public:
    engine::Event<UIFloorItem*> OnDelete;
    engine::Event<UIFloorItem*> OnSelect;
    engine::Event<bool> OnMove;
    // Carries the floor's id.
    engine::Event<const std::string&> OnDuplicate;

    std::string floorUniqueId;
    engine::Ref<engine::ui::Button> openBtn, duplicateBtn, delBtn, upBtn, downBtn;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::RawImage> image1, image2;
    UI::UISaving::ThumbnailPrefixes thumbnailPrefix = UI::UISaving::ThumbnailPrefixes::Floormap;

    // "Ground Floor", "2nd Floor", ... after the entry's place in the list.
    static std::string FloorName(int n);
    void SetName();
    std::string GetName() const;

    void OnClickOpen();
    void OnClickDuplicate();
    // Asks first; OK deletes.
    void OnClickDelete();
    void Delete(const std::string& = {});
    void OnClickMoveUp();
    void OnClickMoveDown();
    void ShowButtons(bool show);
    void LoadThumbnail();

    // The floor's number counted from the ground (1 for the ground floor); 0 outside a list.
    int FloorNumber() const;

    void Start() override;

  private:
    void Move(bool up);
};

}  // namespace Corvane::Designer
