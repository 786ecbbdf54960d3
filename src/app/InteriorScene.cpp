/*
 * Builds the interior scene from the pending request: camera, light and ground first, then the
 * canvas, the saved plan and one floor of it. If a floor could be built, the furniture, catalog,
 * placement tool, module bar and history are wired around it; otherwise a note says what to save
 * first. Picked modules go from the catalog through InteriorFurniture to the placement hook. Undo
 * works on serialized copies of the floor's furniture, so restoring a step makes all modules anew
 * and pointers to the old ones must not be kept.
 */
#include "app/InteriorScene.h"

#include <string>
#include <vector>

#include "app/EditorHistory.h"
#include "app/FloorsTemplates.h"
#include "app/HistoryButtons.h"
#include "app/InteriorCatalog.h"
#include "app/InteriorControls.h"
#include "app/InteriorFurniture.h"
#include "app/InteriorModuleBar.h"
#include "app/InteriorRequest.h"
#include "app/InteriorView.h"
#include "app/PlacementTemplates.h"
#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "building/FloorController.h"
#include "core/AppController.h"
#include "core/FBXExporter.h"
#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "core/Tags.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapReader.h"
#include "data/InteriorJson.h"
#include "data/SaveSystem.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "interior/ModulePlacementHooks.h"
#include "ui/projects/AlertPopup.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;
using namespace Corvane::Designer;
using namespace Tovrin::viewer;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Used for the bar's own height and passed to the catalog, so the two stay in step.
constexpr float kTopBarHeight = 76.0f;

engine::TouchCameraController* MakeCamera() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = Tags::MainCamera;
    camGo->AddComponent<engine::Camera>([](engine::Camera& c) {
        c.fieldOfView = 45.0f;
        c.backgroundColor = kSky;
    });
    return camGo->AddComponent<engine::TouchCameraController>([](engine::TouchCameraController& t) {
        // Steep enough to see into the rooms over their walls.
        t.defaultYaw = 28.0f;
        t.defaultPitch = 66.0f;
        t.defaultDistance = 14.0f;
        t.minDistance = 1.5f;
        t.focusMargin = 1.1f;
        t.focusFill = 0.6f;
    });
}

void MakeSun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Euler(58.0f, 40.0f, 0.0f));
    sun->AddComponent<engine::Light>([](engine::Light& l) {
        l.color = Color(1.0f, 0.98f, 0.94f, 1.0f);
        l.shadows = engine::LightShadows::Soft;
        l.shadowStrength = 0.45f;
    });
}

// A plain ground around the floor, taking the shadows of walls and furniture.
void MakeGround() {
    auto material = std::make_shared<engine::Material>("Ground");
    material->color = Color(0.66f, 0.68f, 0.62f, 1.0f);
    // The quad starts at the corner (-40, -40) and its edges are 80 long, so it covers -40 to 40
    // both ways. It lies 0.03 below the floor's height 0, as surfaces at the same height would
    // flicker.
    constexpr float kHalf = 40.0f;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<engine::MeshFilter>()->SetMesh(engine::ToMesh(engine::MeshDraft::Quad(
        {-kHalf, -0.03f, -kHalf}, {2 * kHalf, 0.0f, 0.0f}, {0.0f, 0.0f, 2 * kHalf})));
    auto* r = ground->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
}

// The project's plan, when it was saved and reads.
std::optional<DataModel::FloorMapV2> ReadPlan(const std::string& project) {
    const SaveSystem files(SaveSystem::Mode::FILE_SYSTEM);
    if (project.empty() || !files.Exists(project, RCSettings::EXT_FLOORMAP_FOLDER, ".json"))
        return std::nullopt;
    auto text = files.LoadFileItem(project, RCSettings::EXT_FLOORMAP_FOLDER, nullptr, ".json");
    if (!text) return std::nullopt;
    try {
        return DataModel::DeserializeFloorMapJsonFile(*text);
    } catch (const DataModel::JsonReadError& e) {
        AlertPopup::ShowAlert("Error", "Error", e.what());
        return std::nullopt;
    }
}

// The floor built alone at height 0, without its roof so that the rooms show from above.
FloorController* BuildFloor(const DataModel::FloorMapV2& plan, int index, Transform* parent) {
    FloorMapReader* reader = CreateFinalBuilding(parent);
    auto* floors = reader->DeserializeToScene(plan, index);
    if (!floors || floors->empty() || !floors->front()) return nullptr;
    FloorController* floor = floors->front();
    // The roof is switched off and not destroyed, so the floor still holds it.
    if (floor->roof) floor->roof->gameObject()->SetActive(false);
    return floor;
}

// Points are in world space with z as the second coordinate, the form StandsInARoom tests a
// module's world position against. Call it once the floor stands in its final place.
engine::Paths2 RoomOutlines(const FloorController& floor) {
    engine::Paths2 rooms;
    for (const auto& room : floor.LevelData().GetRoomSpaces()) {
        engine::Path2 outline;
        for (const Vector3& p : floor.GetPointsWorldPositionList(room.normalizedPositions))
            outline.push_back({p.x, p.z});
        // Fewer than three points enclose no area, so nothing could stand in such a room.
        if (outline.size() >= 3) rooms.push_back(std::move(outline));
    }
    return rooms;
}

// The event system made here is also what the module bar asks whether a text field has the
// keyboard.
Transform* MakeCanvas() {
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvasGo = ui::CreateUIObject("InteriorCanvas");
    canvasGo->AddComponent<ui::Canvas>();
    // Its layout needs more than a phone's 360 points across.
    AddScreenScaler(canvasGo, 0.0f);
    return canvasGo->transform();
}

// The bar across the top: the app's name, the project's name with the save confirmation, and
// "Back" and "Save" (only with a project).
InteriorControls* MakeTopBar(Transform* canvas, const std::string& project, bool withSave) {
    // The area stacks its rows and grows with their height, so the module bar can add a row below
    // this one later. The controls sit on the bar itself, which makes their parent the area;
    // BuildInteriorScene relies on that.
    GameObject* area = TopBand("TopBarArea", canvas);
    Arrange<ui::VerticalLayoutGroup>(area, 0.0f)->childForceExpandWidth = true;
    area->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* bar = ui::CreateUIObject("TopBar", area->transform());
    bar->AddComponent<ui::LayoutElement>()->preferredHeight = kTopBarHeight;
    bar->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(1.0f, 1.0f, 1.0f, 0.96f); });
    Arrange(bar, 16.0f, {28.0f, 24.0f, 14.0f, 14.0f});
    auto* controls = bar->AddComponent<InteriorControls>();

    GameObject* heading = ui::CreateUIObject("Heading", bar->transform());
    Arrange(heading, 20.0f);
    Label(heading->transform(), "Title", "Vexlo", 32, kAccent, ui::TextAnchor::MiddleLeft, true);
    Label(heading->transform(), "ProjectName", project, 20, kInk, ui::TextAnchor::MiddleLeft, true);
    controls->status =
        Label(heading->transform(), "SaveStatus", "", 18, kMuted, ui::TextAnchor::MiddleLeft);

    GameObject* spacer = ui::CreateUIObject("Spacer", bar->transform());
    // The only flexible item in the bar: it takes the width left over and pushes the buttons to
    // the right end.
    spacer->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.preferredWidth = e.preferredHeight = 0.0f;
        e.flexibleWidth = 1.0f;
    });
    GameObject* buttons = ui::CreateUIObject("InteriorButtons", bar->transform());
    Arrange(buttons, 12.0f);
    controls->back = MakeButton(buttons->transform(), "BackButton", "Back");
    // Without a floor `save` stays null, and AddExportButton takes that as its sign to add
    // nothing.
    if (withSave) {
        controls->save = MakeButton(buttons->transform(), "SaveButton", "Save");
        controls->save->GetComponent<ui::Image>()->color = kAccent;
        controls->save->GetComponentInChildren<ui::Text>()->color = Color::white();
    }
    return controls;
}

// "Export" beside "Save": the floor with its furniture as a model in the Exports folder.
void AddExportButton(InteriorControls* controls, const std::string& project,
                     FloorController* floor) {
    if (!controls->save) return;
    ui::Button* button =
        MakeButton(controls->save->transform()->parent(), "ExportButton", "Export");
    // Takes Save's place and moves Save one on: Back 0, Save 1, Export 2 becomes Back 0, Export 1,
    // Save 2.
    button->transform()->SetSiblingIndex(controls->save->transform()->GetSiblingIndex());
    // The name is copied and the floor held by a checked reference, so a click after the floor is
    // gone does nothing. A project "House" is exported as "Interior_House".
    button->onClick.Add([project, ref = engine::Ref<FloorController>(floor)] {
        if (ref) FBXExporter::ExportScene("Interior_" + project, ref->gameObject());
    });
}

void MakeNote(Transform* canvas, const std::string& text) {
    // The card is 560 wide and starts with no height; the fitter below gives it the height its
    // texts need.
    GameObject* card =
        Place("InteriorNote", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 0.0f});
    Arrange<ui::VerticalLayoutGroup>(card, 16.0f, {28.0f, 28.0f, 24.0f, 24.0f},
                                     ui::TextAnchor::MiddleCenter);
    card->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    card->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = Color::white();
    });
    Label(card->transform(), "Title", "Nothing to furnish yet", 26, kInk,
          ui::TextAnchor::MiddleCenter, true);
    Label(card->transform(), "Note", text, 19, kMuted, ui::TextAnchor::MiddleCenter);
}

// Puts the picked module where the camera looks, its front towards the camera, and hands it to
// the placement tool.
void PlaceModule(InteriorFurniture* furniture, const InteriorView* view,
                 const std::string& prefab) {
    const Vector3 at = view->FloorPointInView();
    // This vector also points up to the camera, but Add() uses only its level part. With the
    // camera at (2, 5, -3) and the spot at (2, 0, 1), it is (0, 5, -4) and the module faces (0, 0,
    // -1).
    const Vector3 towardsCamera = view->camera->transform()->position() - at;
    GameObject* module = furniture->Add(prefab, at, towardsCamera);
    // Add() gives null for a prefab without a template, and the hook may be unset; in either case
    // nothing reaches the tool.
    if (module && ModulePlacementHooks::modulePlaced) ModulePlacementHooks::modulePlaced(module);
}

// The furniture's history: the floor's modules as the file would hold them, put back by
// making every module again.
std::string FurnitureText(const InteriorFurniture& furniture) {
    // Holds the current floor alone, with no project name and no other floors, so undo cannot
    // alter what the file keeps for them.
    DataModel::InteriorProjectV2 state;
    state.floors = DataModel::MakeList<DataModel::InteriorLevel>({furniture.CurrentLevel()});
    return DataModel::SerializeInteriorProject(state);
}

void RestoreFurniture(InteriorFurniture& furniture, const std::string& text) {
    // Parsed before anything is removed: text that does not read throws here, while the present
    // furniture still stands.
    const auto state = DataModel::DeserializeInteriorJsonFile(text);
    // Modules() returns its own list, so taking children out of the container does not upset the
    // loop.
    for (GameObject* module : furniture.Modules()) {
        // Out of the list at once, gone at the end of the frame.
        module->SetActive(false);
        module->transform()->SetParent(nullptr);
        engine::Destroy(module);
    }
    // A state without records leaves the floor empty. The joints are taken in a second pass, after
    // all modules are made, because a module cannot meet a neighbour that is not there yet.
    if (state && state->floors && !state->floors->empty())
        if (const auto& objects = state->floors->front().sceneObjects)
            for (const DataModel::SceneObject& saved : *objects) furniture.Spawn(saved);
    // Modules made again stand at each other's joints as before: they hold them again.
    if (ModulePlacement* tool = ModulePlacement::instance.get())
        for (GameObject* module : furniture.Modules())
            if (auto* m = module->GetComponent<Corvane::Designer::ModuleController>())
                tool->TakeMeetingJoints(m);
    // Needed here because Spawn() sets no marks; the old ones went with the modules they belonged
    // to.
    furniture.UpdateMarks();
}

void MakeFurnitureHistory(GameObject* root, InteriorFurniture* furniture,
                          InteriorControls* controls) {
    // Both functions check their reference, so a call after the furniture is gone yields an empty
    // text or does nothing.
    auto* history = root->AddComponent<EditorHistory>([&](EditorHistory& h) {
        h.capture = [f = engine::Ref<InteriorFurniture>(furniture)] {
            return f ? FurnitureText(*f) : std::string();
        };
        h.restore = [f = engine::Ref<InteriorFurniture>(furniture)](const std::string& text) {
            if (f) RestoreFurniture(*f, text);
        };
    });
    // The history buttons join the row that holds Back.
    if (controls->back) MakeHistoryButtons(controls->back->transform()->parent(), history);
}

}  // namespace

void BuildInteriorScene() {
    // A copy, so a later change to the pending request does not reach the scene being built.
    const InteriorRequest request = InteriorRequest::Pending();
    engine::TouchCameraController* camera = MakeCamera();
    MakeSun();
    MakeGround();

    GameObject* root = GameObject::Create("InteriorDesigner");
    root->AddComponent<AppController>(
        [](AppController& a) { a.currentState = AppController::States::PlayMode; });
    Transform* canvas = MakeCanvas();
    // Made first, for the alerts of reading; moved in front of the rest once that is built.
    Transform* popups = ui::CreateUIObject("PopupsContainer", canvas)->transform();
    popups->GetComponent<ui::RectTransform>()->StretchToParent();

    const std::optional<DataModel::FloorMapV2> plan = ReadPlan(request.project);
    // A missing plan and a plan without a floor list both count as zero floors, which leads to the
    // note.
    const int floorCount = plan && plan->floors ? static_cast<int>(plan->floors->size()) : 0;
    // With floors "a", "b" and "c", a request for "c" gives 2 and an unknown id leaves 0, the
    // plan's first floor. If an id occurs twice, the later floor wins.
    int index = 0;
    for (int i = 0; i < floorCount; ++i)
        if ((*plan->floors)[i].uniqueId == request.floorId) index = i;
    // A count above zero guarantees both that `plan` has a value and that `index` is in range.
    FloorController* floor = floorCount ? BuildFloor(*plan, index, root->transform()) : nullptr;

    InteriorControls* controls = MakeTopBar(canvas, request.project, floor != nullptr);
    // Added without a floor too, so the controls have a furniture object to ask. `modules` then
    // stays null, which makes Add, Copy and Spawn return null and Modules() return an empty list.
    auto* furniture = root->AddComponent<InteriorFurniture>([&](InteriorFurniture& f) {
        f.projectName = request.project;
        if (!floor) return;
        f.floorUniqueId = floor->LevelData().uniqueId.value_or("");
        // Counts the floors of the plan, not the levels of the interior file. It lets a lone level
        // saved under another id be taken for this floor.
        f.onlyFloor = floorCount == 1;
        f.modules = floor->modulesContainer;
        f.rooms = RoomOutlines(*floor);
    });
    controls->furniture = furniture;
    if (floor) AddExportButton(controls, request.project, floor);
    if (!floor) {
        MakeNote(canvas, request.project.empty()
                             ? "Save the project under a name, then furnish its rooms."
                             : "Save \"" + request.project + "\" with a room, then furnish it.");
    } else {
        auto* view = root->AddComponent<InteriorView>();
        view->camera = camera;
        // The controls' own object is the bar, so this is the bar's rectangle without the module
        // row under it.
        view->topBar = controls->GetComponent<ui::RectTransform>();
        GameObject* catalog = MakeInteriorCatalog(
            canvas, kTopBarHeight,
            [furniture, ref = engine::Ref<InteriorView>(view)](const std::string& prefab) {
                if (ref) PlaceModule(furniture, ref.get(), prefab);
            });
        view->catalog = catalog->GetComponent<ui::RectTransform>();
        ModulePlacement* tool =
            AddModulePlacement(root->transform(), camera->GetComponent<engine::Camera>());
        // The parent of the controls is the top band, so the actions become its next row. The tool
        // has to exist first, as the bar reads the selection from it.
        MakeInteriorModuleBar(controls->transform()->parent(), tool, furniture);
        camera->FocusObject(floor->gameObject(), false);
        camera->SnapToTarget();
        popups->SetAsLastSibling();
        // Comes after `modules` and `rooms` are set, since it spawns into the one and marks
        // against the other. The result is not needed: false just means that there is no file yet.
        furniture->Load();
        // After the load: the furniture as read is where undo stops.
        MakeFurnitureHistory(root, furniture, controls);
        // Load() has already set the marks; this call is for the count. 0 shows no alert, 1 reads
        // "1 piece of furniture stands" and 2 reads "2 pieces of furniture stand".
        if (const int outside = furniture->UpdateMarks())
            AlertPopup::ShowAlert(
                "furnitureOutside", "Furniture outside the rooms",
                std::to_string(outside) +
                    (outside == 1 ? " piece of furniture stands" : " pieces of furniture stand") +
                    " outside every room of this floor. It is framed in red: move it into a "
                    "room.");
    }
    // Repeated for the branch without a floor, where the note was added after the popups and would
    // otherwise lie over an alert about an unreadable plan.
    popups->SetAsLastSibling();
    RCLogger::Log("Interior scene: " + request.project, RCLogger::LogCategory::Interior);
}

}  // namespace Tovrin
