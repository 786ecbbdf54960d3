/*
 * Keeps the project being edited, currentFloorMapFile, in step with the editor's menus and scene
 * containers. Loading parses a text, clears the editor, stores the project and fills the menus
 * from it; SerializeScene goes the other way, merging the shown floor's items into the project
 * before writing it out. Floor actions change the project and add menu rows as needed, and a
 * finished save triggers the thumbnails. Null floors mean that no project is open, and most
 * operations test for that. Awake must run first, since it creates the containers that drawers are
 * placed in.
 */
#include "data/FloorMapSerializer.h"

#include <algorithm>

#include "building/FloorController.h"
#include "core/AppController.h"
#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/FloorMapJson.h"
#include "data/SaveSystem.h"
#include "editor/ControlPointsController.h"
#include "editor/IObjectDrawer.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIFloorsMenu.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/ThumbnailGeneratorUtils.h"

namespace Corvane::Designer {

namespace {

using DataModel::FloorMapItem;
using DataModel::FloorMapLevel;
using Utils::ThumbnailGeneratorUtils;

constexpr auto kCategory = RCLogger::LogCategory::Floormap;
const engine::Vector3 kFloorThumbnailDirection{1.0f, -1.0f, 1.0f};
// Looks almost straight down, 3 down for 0.5 forward, to show the project as a plan.
const engine::Vector3 kProjectThumbnailDirection{0.0f, -3.0f, 0.5f};

// Starts the new object at the container's position and makes it a child. Gives null when the
// template is unset, the container is gone or the object has no T, so callers must check the
// result.
template <class T>
T* Make(const engine::Template& t, engine::GameObject* container) {
    if (!t || !container) return nullptr;
    engine::Transform* parent = container->transform();
    engine::GameObject* go =
        engine::Instantiate(t, parent->position(), engine::QuatIdentity(), parent);
    return go ? go->GetComponent<T>() : nullptr;
}

// Destroyed objects stay in the tree until the end of the frame; switched off and taken out of
// it at once, they can no longer be found by name or take the next floor's items meanwhile.
void DetachAndDestroy(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    go->transform()->SetParent(nullptr);
    engine::Destroy(go);
}

// The items with lists of their own: a copy that is edited leaves the source untouched.
DataModel::List<FloorMapItem> DeepCopy(const DataModel::List<FloorMapItem>& spaces) {
    if (!spaces) return nullptr;
    auto copy = DataModel::MakeList<FloorMapItem>(*spaces);
    for (FloorMapItem& item : *copy) {
        // Copying the item copied only the pointers to these lists; without new ones, moving a
        // point in the copy would move it in the source.
        if (item.normalizedPositions)
            item.normalizedPositions = DataModel::MakeList(*item.normalizedPositions);
        if (item.directions) item.directions = DataModel::MakeList(*item.directions);
    }
    return copy;
}

// The name has no extension: Exists takes that separately, and OnFileSaved appends it. Floor id
// "12" gives "Floormap_12_persp".
std::string FloorThumbnail(const std::string& floorId) {
    return "Floormap_" + floorId + "_persp";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, as it would match at every position and
    // the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool InPreview() {
    return AppController::Instance &&
           AppController::Instance->State() == AppController::States::PreviewBuilding;
}

}  // namespace

std::string FloorMapSerializer::GetFolderName() const {
    return RCSettings::EXT_FLOORMAP_FOLDER;
}

FloorMapSerializer::Events::FileType FloorMapSerializer::GetFileType() const {
    return Events::FileType::FloorMapFile;
}

// Besides returning the text, this updates currentFloorMapFile, which DuplicateFloor relies on.
// Only the floor on show takes its items from the editor; the others keep what the project holds.
std::string FloorMapSerializer::SerializeScene() {
    RCLogger::Log("[FloorMapSerializer] SerializeScene", kCategory);
    UIFloorsMenu* menu = FloorsMenu();
    // Without an open project there is nothing to keep the drawing in: an empty list here would
    // make the editor look open while every item is dropped.
    if (currentFloorMapFile.floors) {
        auto floors = DataModel::MakeList<FloorMapLevel>();
        if (!currentFloorMapFile.floors->empty() && menu) {
            // The preview empties the editor and shows the building instead: the project in
            // memory, saved as the preview began, is the plan until a floor is shown again.
            const bool editorShowsFloor = menu->EditorShowsCurrentFloor() && !InPreview();
            // The menu's ids decide which floors are written and in what order.
            for (const std::string& id : menu->GetItemsData()) {
                FloorMapLevel floor = GetFloorById(id);
                // An id the project does not know comes back as a level without one.
                if (!floor.uniqueId) continue;
                if (editorShowsFloor && *floor.uniqueId == menu->currentFloorId)
                    if (MyUIFloorMapMenu* items = FloorMapMenu())
                        floor.spaces = DataModel::MakeList(items->GetItemsData());
                floors->push_back(floor);
            }
        }
        // A new list takes the place of the old one, so copies of the project that share the old
        // list do not change.
        currentFloorMapFile.floors = floors;
    }
    // Without an app the settings read from the file are written back as they were.
    if (AppController::Instance)
        currentFloorMapFile.settings = AppController::Instance->GetBuildingSettings();
    return DataModel::SerializeFloorMap(currentFloorMapFile);
}

// Replaces the project in memory as well as returning its text. The single floor has no id yet;
// DeserializeProjectUI gives it one when the text is loaded.
std::string FloorMapSerializer::SerializeEmpty(const std::string&) {
    currentFloorMapFile = {};
    currentFloorMapFile.version = "v2";
    currentFloorMapFile.floors = DataModel::MakeList<FloorMapLevel>({FloorMapLevel{}});
    return DataModel::SerializeFloorMap(currentFloorMapFile);
}

// Looks at the first floor only, unlike IsProjectEmpty. With an empty ground floor and three rooms
// upstairs this gives true and IsProjectEmpty gives false. Both read the project in memory, not
// the editor's rows.
bool FloorMapSerializer::IsSceneEmpty() const {
    const auto& floors = currentFloorMapFile.floors;
    if (!floors || floors->empty()) return true;
    const auto& spaces = floors->front().spaces;
    return !spaces || spaces->empty();
}

bool FloorMapSerializer::IsProjectEmpty() const {
    const auto& floors = currentFloorMapFile.floors;
    if (!floors) return true;
    // std::all_of is true for an empty range, so a project whose floors were all removed counts as
    // empty.
    return std::all_of(floors->begin(), floors->end(),
                       [](const FloorMapLevel& f) { return !f.spaces || f.spaces->empty(); });
}

// A trial parse whose result is dropped, leaving editor and project untouched. An empty text is no
// problem, since it reads as an empty project.
std::optional<std::string> FloorMapSerializer::ReadProblem(const std::string& text) const {
    try {
        DataModel::DeserializeFloorMapJsonFile(text, DataModel::UpgradedFloorId::None);
    } catch (const DataModel::JsonReadError& e) {
        return std::string("The plan cannot be read: ") + e.what();
    }
    return std::nullopt;
}

std::any FloorMapSerializer::DeserializeToScene(const std::string& text) {
    DataModel::FloorMapV2 read;
    // Read before clearing: a text that does not parse leaves the editor as it was.
    try {
        read = DataModel::DeserializeFloorMapJsonFile(text);
    } catch (const DataModel::JsonReadError& e) {
        const std::string message = std::string("The plan cannot be read: ") + e.what();
        RCLogger::LogError("[FloorMapSerializer] " + message, kCategory);
        AlertPopup::ShowAlert("error", "Error", message, true, "Cancel");
        // Rethrown after the alert, so the caller learns that nothing was loaded and must not show
        // a second message for it.
        throw;
    }
    Clear(true, false, true);
    // Must follow Clear, which resets the project when its first flag is true.
    currentFloorMapFile = read;
    DeserializeProjectUI(currentFloorMapFile);
    // Raised once the floors have their ids and rows, so listeners find the project complete.
    OnProjectRead.Invoke();
    return currentFloorMapFile;
}

void FloorMapSerializer::DeserializeProjectUI(const DataModel::FloorMapV2& building) {
    // A new empty project stores no settings and keeps the editor's.
    if (building.settings.wallsHeight != 0 && AppController::Instance)
        AppController::Instance->SetFloorMapSettings(building.settings);
    if (!building.floors || building.floors->empty()) return;
    DeserializeFloorMapUI(building.floors->front());
    UIFloorsMenu* menu = FloorsMenu();
    // By reference, so that a generated id is stored in the project. The menu row is made
    // afterwards and carries the same id, which SerializeScene later uses to find the floor.
    for (FloorMapLevel& level : *building.floors) {
        level.GenerateUniqueId();
        if (menu) menu->CreateNewUIItem(level);
    }
    // The first floor is the one drawn above. Its id can be read without a test because the loop
    // has given every floor one.
    if (menu) menu->currentFloorId = *building.floors->front().uniqueId;
}

void FloorMapSerializer::DeserializeFloorMapUI(const std::string& uniqueId) {
    DeserializeFloorMapUI(GetFloorById(uniqueId));
}

void FloorMapSerializer::DeserializeFloorMapUI(const FloorMapLevel& floor) {
    RCLogger::Log("[FloorMapSerializer] DeserializeFloorMapUI id:" + floor.uniqueId.value_or(""),
                  kCategory);
    // When no container can be made, the items go under the current globalContainer.
    if (FloorController* container = CreateFloorContainer(0.0f))
        globalContainer = container->transform();
    for (const auto& c : {roomsContainer, openingsContainer, controlPointsContainer})
        if (c) c->transform()->SetParent(globalContainer.get());
    // Held here: the level may sit in the project's floor list, which a save replaces.
    const DataModel::List<FloorMapItem> spaces = floor.spaces;
    if (!spaces || spaces->empty()) return;
    MyUIFloorMapMenu* menu = FloorMapMenu();
    if (!menu) {
        RCLogger::LogWarning("[FloorMapSerializer] No floor-map menu to show the floor's items in",
                             kCategory);
        return;
    }
    // An item without a type is announced with an empty type name; the item itself is passed
    // unchanged.
    for (const FloorMapItem& item : *spaces) menu->CreateNewUIItem(item, item.type.value_or(""));
}

FloorMapLevel FloorMapSerializer::GetFloorById(const std::string& id) const {
    if (!currentFloorMapFile.floors) return {};
    return currentFloorMapFile.GetFloorMapLevelByUniqueId(id);
}

// An empty list still counts as an open project, so floors can be added again after the last one
// was removed.
bool FloorMapSerializer::IsProjectCreatedOrOpened(bool showAlert) {
    if (currentFloorMapFile.floors) return true;
    if (showAlert)
        AlertPopup::ShowAlert("noproject", "No Project", "Please create or open a project first!",
                              false);
    return false;
}

ControlPointsController* FloorMapSerializer::CreateSequence() {
    return Make<ControlPointsController>(controlPointControllerPrefab,
                                         controlPointsContainer.get());
}

IObjectDrawer* FloorMapSerializer::CreateRoomController() {
    return Make<IObjectDrawer>(roomControllerPrefab, roomsContainer.get());
}

IObjectDrawer* FloorMapSerializer::CreateOutsideController() {
    // Outside areas share the rooms' container, and so belong to the "Rooms" object that
    // OnFileSaved photographs.
    return Make<IObjectDrawer>(outsideControllerPrefab, roomsContainer.get());
}

IObjectDrawer* FloorMapSerializer::CreateOpeningController() {
    return Make<IObjectDrawer>(openingControllerPrefab, openingsContainer.get());
}

void FloorMapSerializer::AddFloor() {
    if (!IsProjectCreatedOrOpened(true)) return;
    FloorMapLevel level;
    level.spaces = DataModel::MakeList<FloorMapItem>();
    // The id comes before the level is copied into the project and the menu, so that both hold the
    // same one.
    level.GenerateUniqueId();
    currentFloorMapFile.floors->push_back(level);
    if (UIFloorsMenu* menu = FloorsMenu()) menu->CreateNewUIItem(level);
}

// Changes the project only and leaves the menu's rows alone. An unknown id is ignored.
void FloorMapSerializer::RemoveFloor(const std::string& uniqueId) {
    auto& floors = currentFloorMapFile.floors;
    if (!floors) return;
    auto it = std::find_if(floors->begin(), floors->end(),
                           [&](const FloorMapLevel& f) { return f.uniqueId == uniqueId; });
    if (it != floors->end()) floors->erase(it);
}

void FloorMapSerializer::DuplicateFloor(const std::string& uniqueFloorId) {
    // The shown floor's edits first, so that a copy of it holds what is on screen.
    SerializeScene();
    FloorMapLevel source = GetFloorById(uniqueFloorId);
    // Also covers the case of no open project, so the floor list can be used below without a test.
    if (!source.uniqueId) {
        RCLogger::LogWarning("[FloorMapSerializer] DuplicateFloor: no floor " + uniqueFloorId +
                                 " in the project; nothing duplicated",
                             kCategory);
        return;
    }
    FloorMapLevel copy;
    copy.GenerateUniqueId();
    // A plain copy would share the item list, and an edit to one floor would show up in the other.
    copy.spaces = DeepCopy(source.spaces);
    currentFloorMapFile.floors->push_back(copy);
    // A floor that was never saved has no picture yet; its copy simply starts without one.
    const std::string from = FloorThumbnail(uniqueFloorId);
    if (SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
            .Exists(from, RCSettings::EXT_THUMBNAIL_FOLDER, ".png"))
        ThumbnailGeneratorUtils::Duplicate(from, FloorThumbnail(*copy.uniqueId));
    // The row comes last, when the floor is in the project and its picture, if there is one, has
    // been duplicated.
    if (UIFloorsMenu* menu = FloorsMenu()) menu->CreateNewUIItem(copy);
}

// The two flags used are independent: clearScene replaces the containers, clearFloorsUI forgets
// the project. Selecting both, as a load does, gives a blank editor with no project open.
void FloorMapSerializer::Clear(bool clearFloorsUI, bool, bool clearScene) {
    if (clearScene) {
        RCLogger::Log("Floor Map Serializer Clear", kCategory);
        for (const auto& c : {roomsContainer, openingsContainer, controlPointsContainer})
            DetachAndDestroy(c.get());
        // globalContainer may be this very object, and destroying that would take the serializer
        // with it.
        if (globalContainer && globalContainer.get() != transform())
            DetachAndDestroy(globalContainer->gameObject());
        globalContainer = transform();
        // Made anew under the same names once the old ones are detached. OnFileSaved looks up
        // "Rooms" by name, so the two must agree.
        roomsContainer = engine::GameObject::Create("Rooms", transform());
        openingsContainer = engine::GameObject::Create("Openings", transform());
        controlPointsContainer =
            engine::GameObject::Create("ControlPointsControllers", transform());
    }
    // Floors become null again, so AddFloor refuses until a project is created or opened.
    if (clearFloorsUI) currentFloorMapFile = {};
}

void FloorMapSerializer::OnRequestFloorActionHandler(Events::FloorAction action,
                                                     const std::string& floorId) {
    switch (action) {
        case Events::FloorAction::Select:
            // An unknown id gives an empty level, which shows a floor without items.
            DeserializeFloorMapUI(GetFloorById(floorId));
            break;
        case Events::FloorAction::Add:
            AddFloor();
            break;
        case Events::FloorAction::Remove:
            RemoveFloor(floorId);
            break;
        case Events::FloorAction::Duplicate:
            DuplicateFloor(floorId);
            break;
        case Events::FloorAction::PreviewBuilding:
            // Needs no change to the project, so nothing is done here.
            break;
    }
}

void FloorMapSerializer::OnFileSaved(const std::string& fileName, Events::FileType fileType) {
    if (fileType != Events::FileType::FloorMapFile) return;
    UIFloorsMenu* menu = FloorsMenu();
    // During the preview the editor is empty, and a picture taken then would replace the floor's
    // real one.
    if (menu && !menu->currentFloorId.empty() && !InPreview()) {
        const std::string floorName = FloorThumbnail(menu->currentFloorId) + ".png";
        engine::GameObject* rooms = engine::GameObject::Find("Rooms");
        ThumbnailGeneratorUtils::TakeAndSaveScreenshot(rooms ? rooms->transform() : nullptr,
                                                       floorName, false, kFloorThumbnailDirection);
        Events::OnScreenShotSaved.Invoke(floorName, Events::MenuType::FloorsMenu);
    }
    // "Villa.json" becomes "Villa_persp.png", which the prefixes below turn into
    // "Floormap_Villa_persp.png" and "Share_Villa_persp.png".
    const std::string name = Replaced(fileName, ".json", "_persp.png");
    engine::GameObject* rooms = engine::GameObject::Find("Rooms");
    if (!rooms) return;
    ThumbnailGeneratorUtils::TakeAndSaveScreenshot(rooms->transform(), "Floormap_" + name, true,
                                                   kProjectThumbnailDirection);
    ThumbnailGeneratorUtils::TakeAndSaveScreenshotInHireResolution(
        rooms->transform(), "Share_" + name, true, kProjectThumbnailDirection);
}

MyUIFloorMapMenu* FloorMapSerializer::FloorMapMenu() {
    // Looked up again on each call while the reference is empty, so a menu that appears after
    // Awake is still found. The result can be null.
    if (!floorMapMenu) floorMapMenu = engine::FindObjectOfType<MyUIFloorMapMenu>();
    return floorMapMenu.get();
}

UIFloorsMenu* FloorMapSerializer::FloorsMenu() {
    if (!floorsMenu) floorsMenu = engine::FindObjectOfType<UIFloorsMenu>();
    return floorsMenu.get();
}

void FloorMapSerializer::Awake() {
    globalContainer = transform();
    FloorMapMenu();
    FloorsMenu();
    // The containers must exist before the handlers are added, since any of these events may need
    // them.
    Clear(true, false, true);
    Events::OnFileSaved.Add(this, &FloorMapSerializer::OnFileSaved);
    Events::OnRequestClearAll.Add(this, &FloorMapSerializer::Clear);
    Events::OnRequestFloorAction.Add(this, &FloorMapSerializer::OnRequestFloorActionHandler);
}

// Removes the same three handlers that Awake added; one left behind would be called on a destroyed
// object.
void FloorMapSerializer::OnDestroy() {
    Events::OnFileSaved.Remove(this, &FloorMapSerializer::OnFileSaved);
    Events::OnRequestClearAll.Remove(this, &FloorMapSerializer::Clear);
    Events::OnRequestFloorAction.Remove(this, &FloorMapSerializer::OnRequestFloorActionHandler);
}

}  // namespace Corvane::Designer
