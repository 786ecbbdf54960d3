#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/GameEditorEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "ui/projects/UISaving.h"

namespace engine {
class Texture2D;
namespace ui {
class Button;
class InputField;
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

namespace Corvane::Designer::UI {

// One row of the project list: a project's name and picture, with open, rename, duplicate,
// share and delete. Every change of the project's files ends with OnFileChanged, on which the
// browser rebuilds its list. The project's pictures follow it when it is renamed, copied or
// deleted; a project without a picture keeps its row, with a placeholder picture.
class UISavingItem : public engine::Behaviour {
  public:
    using Events = Corvane::Events::GameEditorEvents;

    // The options panel of a row; unset, the options button does nothing.
    static inline std::function<void(UISavingItem&)> optionMenu;

    engine::Event<const std::string&> OnSelect;
    std::string fileName;
    std::string levelPath;
    engine::Ref<engine::ui::Button> openBtn, editBtn, delBtn, validBtn, OpsBtn;
    // On the template without a behaviour of their own.
    engine::Ref<engine::ui::Button> upBtn, downBtn;
    // The options panel's duplicate and share, also on the row itself.
    engine::Ref<engine::ui::Button> duplicateBtn, shareBtn;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::InputField> nameInput;
    engine::Ref<engine::ui::RawImage> image1, image2;
    UISaving::ThumbnailPrefixes thumbnailPrefix = UISaving::ThumbnailPrefixes::Floormap;
    Events::FileType fileType = Events::FileType::FloorMapFile;
    std::string newFileName;

    // The picture of a project that has none yet: a house drawn on the chip colour.
    static std::shared_ptr<engine::Texture2D> PlaceholderPicture();

    void Start() override;
    void OnEnable() override;

    void SetFilePath(const std::string& path);
    void SetImages(std::shared_ptr<engine::Texture2D> tex1,
                   std::shared_ptr<engine::Texture2D> tex2);
    // One frame later, looks for a missing picture again: the first save of a project lists it
    // before its pictures are taken. A project is never deleted for want of a picture.
    engine::Coroutine CheckAndDelete(std::shared_ptr<engine::Texture2D> tex2);
    void OnClickButton();
    void OnOptionButton();
    void OnClickEdit();
    void OnClickValidate();
    void RenameProject(const std::string& newName);
    void Edit(const std::string& name, const std::string& newName);
    void OnClickDelete();
    void DirectDelete();
    void Delete(const std::string& name);
    void DuplicateProject();
    void DuplicateProject(const std::string& Postfix);
    void DuplicateThisFile(const std::string& name);
    void DuplicateThisFile(const std::string& name, const std::string& postfix);
    void ShareThisFile();
    void HideEditDeleteButtons();

    // Deletes a project's file, then its pictures, and raises OnFileChanged.
    static void DeleteProject(const std::string& name, UISaving::ThumbnailPrefixes prefix,
                              Events::FileType fileType);

  private:
    // A row made on a hidden page looks for its late picture once it is shown.
    bool lookAgainWhenShown_ = false;
    // After a copy of the file: the floors' own ids and pictures, the project's pictures, then
    // the list refresh.
    void FinishCopy(const std::string& from, const std::string& to);
    void ShowRenaming(bool on);
};

}  // namespace Corvane::Designer::UI
