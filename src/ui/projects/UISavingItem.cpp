/*
 * Carries out what a row's buttons ask for. SetFilePath turns a path into the project name, and
 * Start wires the buttons to methods that pass that name to the save system. The project's own
 * file is renamed, copied or deleted first; its pictures and interior files follow only if that
 * worked, and OnFileChanged is raised after them. Pictures reach the row through SetImages, with
 * one later lookup in the thumbnail cache when the project had none.
 */
#include "ui/projects/UISavingItem.h"

#include <cmath>
#include <utility>

#include "core/RCSettings.h"
#include "data/InteriorFiles.h"
#include "data/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/ProjectPictures.h"
#include "ui/projects/ProjectThumbnailCache.h"

namespace Corvane::Designer::UI {

namespace {

const std::string kJson = ".json";

SaveSystem Files() {
    return SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM);
}

// Searches from the start after each erase, so a match formed by joining the two sides is removed
// too. The part must not be empty, or the loop would never end.
std::string RemoveAll(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
    return text;
}

void Show(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

void Connect(const engine::Ref<engine::ui::Button>& button, UISavingItem* row,
             void (UISavingItem::*method)()) {
    if (button) button->onClick.Add([row, method] { (row->*method)(); }, row);
}

}  // namespace

// Drawn on the first call and shared by every row that lacks a picture, so changing its pixels
// would change all those rows.
std::shared_ptr<engine::Texture2D> UISavingItem::PlaceholderPicture() {
    static const std::shared_ptr<engine::Texture2D> picture = [] {
        constexpr int kSize = 96;
        auto t = std::make_shared<engine::Texture2D>(kSize, kSize);
        t->name = "ProjectPlaceholder";
        const engine::Color ground{0.91f, 0.93f, 0.97f, 1.0f}, house{0.70f, 0.75f, 0.83f, 1.0f};
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // 47.5 lies midway between the middle columns 47 and 48, both 0.5 away, which
                // keeps the drawing symmetric.
                const float dx = std::abs(static_cast<float>(x) - 47.5f);
                // A box from 22 to 54 (rows from the bottom) under a roof up to 76.
                const bool body = y >= 22 && y < 54 && dx < 22.0f;
                // The roof narrows by 1.25 per row on each side: its half-width is 30 at y = 52
                // and 1.25 at y = 75, where only columns 47 and 48 remain. Rows 52 and 53 overlap
                // the body, so no gap shows.
                const bool roof =
                    y >= 52 && y < 76 && dx < 30.0f - (static_cast<float>(y) - 52.0f) * 1.25f;
                const bool door =
                    y >= 22 && y < 40 && std::abs(static_cast<float>(x) - 47.5f) < 5.0f;
                t->SetPixel(x, y, (body || roof) && !door ? house : ground);
            }
        return t;
    }();
    return picture;
}

void UISavingItem::Start() {
    ShowRenaming(false);
    Connect(validBtn, this, &UISavingItem::OnClickValidate);
    Connect(editBtn, this, &UISavingItem::OnClickEdit);
    Connect(delBtn, this, &UISavingItem::OnClickDelete);
    Connect(openBtn, this, &UISavingItem::OnClickButton);
    Connect(OpsBtn, this, &UISavingItem::OnOptionButton);
    if (duplicateBtn) duplicateBtn->onClick.Add([this] { DuplicateProject(); }, this);
    Connect(shareBtn, this, &UISavingItem::ShareThisFile);
}

void UISavingItem::ShowRenaming(bool on) {
    if (nameInput) nameInput->gameObject()->SetActive(on);
    Show(validBtn, on);
}

// "maps/House.json" gives "House"; a path without a slash is taken whole. The row's later file
// operations use this name, so it must be set before any button is pressed.
void UISavingItem::SetFilePath(const std::string& path) {
    levelPath = path;
    const size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    fileName = RemoveAll(RemoveAll(file, ".asset"), kJson);
    // The callback returns false once a Text is held; an object called "NameText" without one does
    // not end the search by itself.
    gameObject()->Walk([this](const engine::GameObject* go) {
        if (go->name != "NameText") return true;
        if (auto* text = go->GetComponent<engine::ui::Text>()) nameText = text;
        return !nameText;
    });
    if (nameText) nameText->text = fileName;
    // Named after their project too, so that one row's button can be told from another's.
    const std::pair<const engine::Ref<engine::ui::Button>*, const char*> actions[] = {
        {&openBtn, "Open"},   {&editBtn, "Rename"}, {&duplicateBtn, "Duplicate"},
        {&shareBtn, "Share"}, {&delBtn, "Delete"},
    };
    for (const auto& [button, action] : actions)
        if (*button) (*button)->gameObject()->name = std::string(action) + " " + fileName;
}

// A null tex1 leaves image1 as it was, while a null tex2 puts the placeholder in image2.
void UISavingItem::SetImages(std::shared_ptr<engine::Texture2D> tex1,
                             std::shared_ptr<engine::Texture2D> tex2) {
    if (image1 && tex1) image1->texture = tex1;
    if (image2) image2->texture = tex2 ? tex2 : PlaceholderPicture();
    // A hidden row starts no coroutine; it notes that the picture is missing and leaves the lookup
    // to OnEnable.
    if (gameObject()->activeInHierarchy())
        StartCoroutine(CheckAndDelete(std::move(tex2)));
    else
        lookAgainWhenShown_ = !tex2;
}

// The flag is cleared before the lookup, so each note leads to one lookup only; if nothing is
// found, the placeholder stays.
void UISavingItem::OnEnable() {
    if (!lookAgainWhenShown_) return;
    lookAgainWhenShown_ = false;
    if (auto found = ProjectThumbnailCache::Shared().ForProject(
            fileName, UISaving::PrefixName(thumbnailPrefix));
        found && image2)
        image2->texture = found;
}

// The texture is taken by value because the coroutine goes on after its caller has returned. The
// name is read after the wait, so the lookup uses the one the row has by then.
engine::Coroutine UISavingItem::CheckAndDelete(std::shared_ptr<engine::Texture2D> tex2) {
    co_await engine::NextFrame{};
    if (tex2) co_return;
    auto found =
        ProjectThumbnailCache::Shared().ForProject(fileName, UISaving::PrefixName(thumbnailPrefix));
    if (found && image2) image2->texture = found;
}

void UISavingItem::OnClickButton() {
    OnSelect.Invoke(fileName);
}

void UISavingItem::OnOptionButton() {
    if (optionMenu) optionMenu(*this);
}

// The field starts with the current name, so confirming it unchanged renames nothing.
void UISavingItem::OnClickEdit() {
    ShowRenaming(true);
    if (!nameInput) return;
    nameInput->SetText(fileName);
    nameInput->ActivateInputField();
}

// The field is hidden again even when the rename was refused.
void UISavingItem::OnClickValidate() {
    if (nameInput && nameInput->text() != fileName) Edit(fileName, nameInput->text());
    ShowRenaming(false);
}

void UISavingItem::RenameProject(const std::string& newName) {
    if (newName != fileName) Edit(fileName, newName);
}

// Leaves fileName alone: the row shows the new name only after SetFilePath. A refused rename
// returns before the open project, interior files or pictures are touched, so they still match the
// old file.
void UISavingItem::Edit(const std::string& name, const std::string& newName) {
    // The save system refuses a name that is taken: a plain rename would replace that project.
    if (!Files().RenameFileItem(name, newName, SaveSystem::defaultSubFolderName, nullptr, kJson))
        return;
    if (UISaving::instance) UISaving::instance->OnProjectRenamed(name, newName);
    if (fileType == Events::FileType::FloorMapFile) InteriorFiles::Rename(name, newName);
    if (!ProjectPictures(UISaving::PrefixName(thumbnailPrefix)).Move(name, newName)) return;
    Events::OnFileChanged.Invoke(newName, Events::FileType::ScreenshotFile);
}

// Nothing is deleted unless OK is pressed. DeleteProject is static, so the callback needs no
// pointer to the row.
void UISavingItem::OnClickDelete() {
    AlertPopup* popup = AlertPopup::ShowAlert(
        "confirm", "Confirm?", "Do you really want to delete this configuration?", true, "Cancel");
    if (!popup) return;
    // The row may be rebuilt while the question is open; the project it asked about is not.
    popup->OnClickOKEvent.Add([name = fileName, prefix = thumbnailPrefix, type = fileType] {
        DeleteProject(name, prefix, type);
    });
}

void UISavingItem::DirectDelete() {
    Delete(fileName);
}

void UISavingItem::Delete(const std::string& name) {
    DeleteProject(name, thumbnailPrefix, fileType);
}

// The floor ids stand in the project's text, so they are read before the file goes. An invalid
// name, or a file that is missing or unreadable, leaves the list empty.
void UISavingItem::DeleteProject(const std::string& name, UISaving::ThumbnailPrefixes prefix,
                                 Events::FileType fileType) {
    const std::string folder = SaveSystem::defaultSubFolderName;
    const SaveSystem files = Files();
    std::vector<std::string> floors;
    if (fileType == Events::FileType::FloorMapFile && SaveSystem::IsValidName(name))
        if (files.Exists(name, folder, kJson))
            if (auto text = files.LoadFileItem(name, folder, nullptr, kJson))
                floors = ProjectPictures::FloorIds(*text);
    // The callback captures locals by reference, so it has to run before DeleteFileItem returns.
    // It raises the event last, when the pictures and interior files have been dealt with.
    files.DeleteFileItem(
        name, folder,
        [&] {
            ProjectPictures(UISaving::PrefixName(prefix)).Delete(name);
            ProjectPictures::DeleteUnusedFloorPictures(floors, folder);
            if (fileType == Events::FileType::FloorMapFile) InteriorFiles::Delete(name);
            Events::OnFileChanged.Invoke(name, fileType);
        },
        kJson);
}

void UISavingItem::DuplicateProject() {
    DuplicateThisFile(fileName);
}

void UISavingItem::DuplicateProject(const std::string& Postfix) {
    DuplicateThisFile(fileName, Postfix);
}

// The save system picks the copy's name and returns it through the pointer; newFileName keeps it.
void UISavingItem::DuplicateThisFile(const std::string& name) {
    std::string copy;
    if (!Files().duplicatFile(name, &copy, SaveSystem::defaultSubFolderName, nullptr, kJson))
        return;
    newFileName = copy;
    FinishCopy(name, copy);
}

// Here the caller decides the name: "House" with "_2" becomes "House_2". newFileName is not
// changed.
void UISavingItem::DuplicateThisFile(const std::string& name, const std::string& postfix) {
    if (!Files().duplicatFile(name, postfix, SaveSystem::defaultSubFolderName, nullptr, kJson))
        return;
    FinishCopy(name, name + postfix);
}

// Floors a, b given new ids c, d yield the pairs (a, c) and (b, d), which InteriorFiles::Copy
// needs, so the ids are settled first. If the copy's text can't be loaded, it gets an empty list.
void UISavingItem::FinishCopy(const std::string& from, const std::string& to) {
    const std::string folder = SaveSystem::defaultSubFolderName;
    const SaveSystem files = Files();
    if (fileType == Events::FileType::FloorMapFile) {
        InteriorFiles::FloorIdChanges floorIds;
        if (auto text = files.LoadFileItem(to, folder, nullptr, kJson)) {
            const std::string own = ProjectPictures::GiveFloorsOwnIds(*text);
            // Written back only if an id changed. This call takes the extension as part of the
            // name, unlike LoadFileItem.
            if (own != *text) files.SaveFileItem(to + kJson, folder, own, nullptr);
            // The floors keep their order: the copy's ids pair with the original's one by one.
            const auto before = ProjectPictures::FloorIds(*text);
            const auto after = ProjectPictures::FloorIds(own);
            for (size_t i = 0; i < before.size() && i < after.size(); ++i)
                floorIds.emplace_back(before[i], after[i]);
        }
        InteriorFiles::Copy(from, to, floorIds);
    }
    if (!ProjectPictures(UISaving::PrefixName(thumbnailPrefix)).Copy(from, to)) return;
    Events::OnFileChanged.Invoke(to, Events::FileType::ScreenshotFile);
}

// Shares the project's picture, not its file. For "House", "Floormap_House_persp" becomes
// "Share_House_persp", while "Interior_House_persp" stays as it is.
void UISavingItem::ShareThisFile() {
    std::string picture = UISaving::PrefixName(thumbnailPrefix) + "_" + fileName + "_persp";
    const std::string from = "Floormap_";
    if (picture.starts_with(from)) picture = "Share_" + picture.substr(from.size());
    Files().ShareThisFile(picture, RCSettings::EXT_THUMBNAIL_FOLDER, nullptr, ".png");
}

// Hides the buttons only; RenameProject and DirectDelete still work when called.
void UISavingItem::HideEditDeleteButtons() {
    Show(delBtn, false);
    Show(editBtn, false);
}

}  // namespace Corvane::Designer::UI
