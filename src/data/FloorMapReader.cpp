/*
 * Turns a saved project into a standing building and has its picture taken. LoadInternal is the
 * full path: it asks for a clear, loads the text, parses it into currentFloorMap, builds the
 * storeys and starts the coroutine that saves the picture at the end of the frame. The
 * DeserializeToScene overloads do the building alone. floorsList and built_ are filled together
 * and emptied together by Clear, which runs before every build. capture_ holds the handle of a
 * picture still waiting, or 0.
 */
#include "data/FloorMapReader.h"

#include "building/FloorController.h"
#include "core/AppController.h"
#include "core/BuildSettings.h"
#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/FloorMapJson.h"
#include "data/SaveSystem.h"
#include "engine/core/Coroutine.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/ThumbnailGeneratorUtils.h"

namespace Corvane::Designer {

namespace {

using Events = Corvane::Events::GameEditorEvents;
using Utils::ThumbnailGeneratorUtils;

const engine::Vector3 kBuildingThumbnailDirection{1.0f, -1.0f, 1.0f};

void ShowEmptyAlert(const std::string& text) {
    AlertPopup::ShowAlert("emptyFloorMap", "Empty Floor Map", text, false);
}

}  // namespace

std::string FloorMapReader::GetFolderName() const {
    return RCSettings::EXT_FLOORMAP_FOLDER;
}

void FloorMapReader::ReplaceAndLoad(const std::string& name, bool) {
    LoadInternal(name, false);
}

void FloorMapReader::LoadInternal(const std::string& name, bool) {
    RCLogger::Log("Floor Map Reader Load:" + name, RCLogger::LogCategory::Building);
    if (name.empty()) {
        ShowEmptyAlert("The floor map name is empty.");
        return;
    }
    // Sent before the file is read, so a load that fails afterwards leaves the scene cleared.
    // FloorMapSerializer::Clear receives the same flags: the leading false keeps its project in
    // memory, the last true clears the scene objects there and in this reader.
    Events::OnRequestClearAll.Invoke(false, true, true);
    // A missing file has shown the save system's alert already.
    const std::optional<std::string> text =
        SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
            .LoadFileItem(name, GetFolderName(), nullptr, ".json");
    // An empty text would parse as an empty project, so it stops here.
    if (!text || text->empty()) return;
    if (!Read(*text)) return;
    DeserializeToScene(currentFloorMap, -1);
    // Set only after the build, as is capture_ below: the Clear inside DeserializeToScene resets
    // the flag and would stop a capture already started.
    floorMapLoaded = true;
    capture_ = StartCoroutine(CaptureWhenReady("Building_" + name + "_persp.png"));
    Events::OnFileLoaded.Invoke(Events::FileType::BuildingRead);
}

// The name is taken by value because the coroutine runs on after LoadInternal has returned and its
// string is gone.
engine::Coroutine FloorMapReader::CaptureWhenReady(std::string picture) {
    // The storeys' new meshes get their materials late in the frame; taken at once, the
    // picture would show a bare grey shell without its roof, floors or garden.
    co_await engine::WaitForEndOfFrame{};
    // Reset before the picture is taken, so that a Clear called from here on does not try to stop
    // the coroutine that is running.
    capture_ = 0;
    ThumbnailGeneratorUtils::TakeAndSaveScreenshot(transform(), picture, false,
                                                   kBuildingThumbnailDirection);
    Events::OnScreenShotSaved.Invoke(picture, Events::MenuType::FloorMapMenu);
}

bool FloorMapReader::Read(const std::string& text) {
    try {
        currentFloorMap = DataModel::DeserializeFloorMapJsonFile(text);
        return true;
    } catch (const DataModel::JsonReadError& e) {
        const std::string message = std::string("The plan cannot be read: ") + e.what();
        RCLogger::LogError("[FloorMapReader] " + message, RCLogger::LogCategory::Building);
        AlertPopup::ShowAlert("error", "Error", message, true, "Cancel");
        // The last building goes too, so the storeys on show never belong to a text other than the
        // one just refused.
        Clear();
        return false;
    }
}

std::any FloorMapReader::DeserializeToScene(const std::string& text) {
    if (Read(text)) DeserializeToScene(currentFloorMap, -1);
    // The any holds a copy of the list; after a failed Read that list is empty, because Read has
    // called Clear.
    return built_;
}

float FloorMapReader::ApplySettings(const DataModel::BuildingSettings& settings) {
    AppController* app = appController ? appController.get() : AppController::Instance;
    // A project that stores no settings (storey height 0) keeps the current ones: applied, its
    // zeros would flatten every storey onto the ground.
    if (settings.wallsHeight == 0) return app ? app->wallsHeight : DefaultBuildSettings.wallsHeight;
    // With no app there is nothing to store the settings in, but the file's own height still
    // stacks the storeys.
    if (!app) return settings.wallsHeight;
    DataModel::BuildingSettings taken = settings;
    // A roof type no roof shape has is ignored; the current shape stays.
    if (taken.roofType < 0 || taken.roofType > 2) {
        RCLogger::LogWarning("[FloorMapReader] Roof type " + std::to_string(taken.roofType) +
                                 " is not 0, 1 or 2; the current roof shape is kept",
                             RCLogger::LogCategory::Building);
        // Only the copy is changed. With a stored roof type of 5 and a current type of 1, the app
        // receives 1 and currentFloorMap keeps 5.
        taken.roofType = static_cast<int>(app->roof.type);
    }
    app->SetFloorMapSettings(taken);
    // Read back from the app, so the storeys are stacked by the height it holds after taking the
    // settings.
    return app->wallsHeight;
}

// Both branches record the new object in floorContainers. A template without a FloorController
// gets one added, so null comes from this branch only when nothing could be instantiated.
FloorController* FloorMapReader::MakeStorey(float yPos) {
    if (!floorContainerPrefab) return CreateFloorContainer(yPos);
    engine::GameObject* go = engine::Instantiate(floorContainerPrefab, transform());
    if (!go) return nullptr;
    go->name = "FloorContainer";
    go->transform()->localPosition = {0.0f, yPos, 0.0f};
    floorContainers.emplace_back(go);
    FloorController* floor = go->GetComponent<FloorController>();
    return floor ? floor : go->AddComponent<FloorController>();
}

std::vector<FloorController*>* FloorMapReader::DeserializeToScene(
    const DataModel::FloorMapV2& project, int onlySpecificFloorIndex) {
    Clear();
    if (!project.floors || project.floors->empty()) {
        ShowEmptyAlert("No floor data in file");
        return nullptr;
    }
    const float storeyHeight = ApplySettings(project.settings);
    const bool allFloors = onlySpecificFloorIndex < 0;
    const int count = static_cast<int>(project.floors->size());
    for (int i = 0; i < count; ++i) {
        if (!allFloors && i != onlySpecificFloorIndex) continue;
        // With a storey height of 2.5 the floors stand at 0, 2.5 and 5. A floor built alone stands
        // on the ground whatever its index.
        const float y = allFloors ? storeyHeight * static_cast<float>(i) : 0.0f;
        FloorController* floor = MakeStorey(y);
        // A storey that could not be made leaves a gap: those above keep their height, but
        // positions in floorsList no longer match the project's floor indices.
        if (!floor) continue;
        const DataModel::FloorMapLevel& level = (*project.floors)[i];
        // The second argument is true for the last floor of the project, and for a floor built
        // alone, which has nothing above it.
        floor->BuildFloor(level, !allFloors || i == count - 1);
        floorsList.emplace_back(floor);
        built_.push_back(floor);
    }
    // Points at the reader's own list, so the next build or Clear changes what the caller sees.
    return &built_;
}

std::vector<FloorController*>* FloorMapReader::DeserializeToScene(
    const DataModel::FloorMapV2& project, const std::string& onlySpecificFloorId) {
    // Tested first, since the search below would take an empty id literally. When no floor
    // matches, Clear is not reached and the standing building stays.
    if (onlySpecificFloorId.empty()) return DeserializeToScene(project, -1);
    if (project.floors)
        for (size_t i = 0; i < project.floors->size(); ++i)
            if ((*project.floors)[i].uniqueId == onlySpecificFloorId)
                return DeserializeToScene(project, static_cast<int>(i));
    return nullptr;
}

void FloorMapReader::Clear() {
    for (const engine::Ref<FloorController>& floor : floorsList) {
        // A storey destroyed elsewhere leaves an empty reference here.
        if (!floor) continue;
        // Out of the tree at once, so that the next build's storeys are the only ones found.
        engine::GameObject* go = floor->gameObject();
        go->SetActive(false);
        go->transform()->SetParent(nullptr);
        engine::Destroy(go);
    }
    floorsList.clear();
    built_.clear();
    floorMapLoaded = false;
    // A building that is gone has no picture to take.
    if (capture_) StopCoroutine(capture_);
    capture_ = 0;
}

void FloorMapReader::OnRequestClearAll(bool, bool, bool clearScene) {
    // The other two flags concern the menus, which this reader does not fill.
    if (!clearScene) return;
    RCLogger::Log(std::string("Floor Map Reader OnRequestClearAll floorMapLoaded:") +
                      (floorMapLoaded ? "True" : "False"),
                  RCLogger::LogCategory::Floormap);
    Clear();
}

void FloorMapReader::Awake() {
    appController = GetComponent<AppController>();
    if (!appController) appController = engine::FindObjectOfType<AppController>(true);
    // In play mode the reader ignores clear requests from outside; its own builds still call Clear
    // directly. subscribed_ records the choice, so OnDestroy removes only a handler that was
    // added.
    if (appController && appController->State() == AppController::States::PlayMode) return;
    Events::OnRequestClearAll.Add(this, &FloorMapReader::OnRequestClearAll);
    subscribed_ = true;
}

void FloorMapReader::OnDestroy() {
    if (subscribed_) Events::OnRequestClearAll.Remove(this, &FloorMapReader::OnRequestClearAll);
}

}  // namespace Corvane::Designer
