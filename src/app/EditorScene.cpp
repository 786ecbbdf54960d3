#include "app/EditorScene.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "app/CatalogTemplates.h"
#include "app/DrawerTemplates.h"
#include "app/EditorControls.h"
#include "app/EditorGround.h"
#include "app/EditorHistory.h"
#include "app/EditorMaterials.h"
#include "app/EditorOpener.h"
#include "app/EditorPlanFile.h"
#include "app/EditorRecovery.h"
#include "app/EditorTemplates.h"
#include "app/FloorsTemplates.h"
#include "app/GuidesButton.h"
#include "app/HistoryButtons.h"
#include "app/InteriorHandOver.h"
#include "app/MenuTemplates.h"
#include "app/OpenPanelOnTop.h"
#include "app/ProjectTemplates.h"
#include "app/SettingsTemplates.h"
#include "app/StartScreen.h"
#include "app/TopBarMore.h"
#include "app/UiWidgets.h"
#include "app/UprightFingertipScale.h"
#include "app/ViewButtonsLayout.h"
#include "app/ViewPanel.h"
#include "app/ViewerLook.h"
#include "building/BuildingMaterialController.h"
#include "core/AppController.h"
#include "core/Scenes.h"
#include "core/SwitchSceneBtn.h"
#include "core/Tags.h"
#include "data/FloorMapReader.h"
#include "data/FloorMapSerializer.h"
#include "editor/ControlPoint.h"
#include "editor/ControlPointsController.h"
#include "editor/Grid.h"
#include "editor/RCInputsFor2d.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/menus/MyManager.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIFloorsMenu.h"
#include "ui/projects/CompoName.h"
#include "ui/projects/UISaving.h"
#include "view/FadeMaterialsOnKey.h"
#include "view/Navigation.h"

namespace Tovrin {

using namespace engine;
using namespace Corvane::Designer;
using namespace Tovrin::viewer;
using Corvane::Designer::UI::UISaving;

namespace {

// The view of a new plan: about 16 m from top to bottom of a landscape window.
constexpr float kStartDistance = 20.0f;
// The top bar's height in interface units: the menu's side panel starts below it.
constexpr float kTopBarHeight = 76.0f;

TouchCameraController* MakeCamera() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = Tags::MainCamera;
    camGo->AddComponent<Camera>([](Camera& c) {
        c.fieldOfView = 45.0f;
        c.backgroundColor = kSky;
    });
    return camGo->AddComponent<TouchCameraController>([](TouchCameraController& t) {
        t.startInTopView = true;
        // One finger and the left button draw; the view moves with two fingers or the right or
        // middle button, and zooms with a pinch or the wheel.
        t.primaryPointerPansTopView = false;
        t.defaultDistance = kStartDistance;
        t.defaultYaw = 32.0f;
        t.defaultPitch = 38.0f;
        t.focusMargin = 1.2f;
        t.focusFill = 0.6f;
    });
}

GameObject* MakeSun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(55.0f, 58.0f, 0.0f));
    sun->AddComponent<Light>([](Light& l) {
        l.color = Color(1.0f, 0.98f, 0.94f, 1.0f);
        l.intensity = 1.0f;
        l.shadows = LightShadows::Soft;
        l.shadowStrength = 0.35f;
    });
    return sun;
}

// Removes the selected point through the controller that selected it, and forgets the
// selection.
void RemoveSelectedPoint(Behaviour* controller) {
    ControlPoint* selected = ControlPoint::selectedControlPoint.get();
    auto* cpc = dynamic_cast<ControlPointsController*>(controller);
    if (selected) selected->DeselectThis();
    if (selected && cpc && selected->cpc.get() == cpc) cpc->RemoveControlPoint(selected);
}

// The plan's owner: the application controller, the serializer with the item templates and the
// plan file, with the live building beside the items it builds from.
struct PlanSide {
    AppController* app = nullptr;
    FloorMapSerializer* serializer = nullptr;
    EditorPlanFile* file = nullptr;
    EditorRecovery* recovery = nullptr;
    EditorHistory* history = nullptr;
    BuildingMaterialController* shell = nullptr;
};

// Without a plan path, the plan is the project browser's: no file of its own.
PlanSide MakePlanSide(const std::string& planPath, bool projects) {
    PlanSide side;
    GameObject* root = GameObject::Create("FloorMapEditor");
    side.app = root->AddComponent<AppController>(
        [](AppController& a) { a.currentState = AppController::States::Idle; });
    // The project editor has the whole floors menu on its canvas.
    if (!projects) GameObject::Create("FloorsMenu")->AddComponent<UIFloorsMenu>();
    side.serializer = root->AddComponent<FloorMapSerializer>([](FloorMapSerializer& s) {
        s.controlPointControllerPrefab = ControlPointsControllerFor2dTemplate();
        s.roomControllerPrefab = RoomDrawerTemplate();
        s.outsideControllerPrefab = OutsideDrawerTemplate();
        s.openingControllerPrefab = OpeningDrawerTemplate();
    });
    GameObject* building = Instantiate(EditorBuildingTemplate(side.app), root->transform());
    side.shell = building->GetComponent<BuildingMaterialController>();
    root->AddComponent<EditorMaterials>()->root = root;
    side.history = root->AddComponent<EditorHistory>(
        [&](EditorHistory& h) { h.serializer = side.serializer; });
    if (projects) {
        side.recovery = root->AddComponent<EditorRecovery>([&](EditorRecovery& r) {
            r.serializer = side.serializer;
            r.followProjects = true;
        });
        return side;
    }
    side.file = root->AddComponent<EditorPlanFile>([&](EditorPlanFile& f) {
        f.path = planPath;
        f.planName = std::filesystem::path(planPath).stem().string();
        f.serializer = side.serializer;
    });
    side.recovery = root->AddComponent<EditorRecovery>([&](EditorRecovery& r) {
        r.serializer = side.serializer;
        r.name = side.file->planName;
        r.planPath = planPath;
    });
    side.file->OnSaved.Add(
        [recovery = Ref<EditorRecovery>(side.recovery)](bool written) {
            if (written && recovery) recovery->Saved();
        },
        side.recovery);
    side.file->OnSaved.Add(
        [history = Ref<EditorHistory>(side.history)](bool written) {
            if (written && history) history->Saved();
        },
        side.history);
    return side;
}

// The project editor lies beneath the start screen, whose event system serves both.
Transform* MakeCanvas(bool projects) {
    if (!projects) GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvasGo = ui::CreateUIObject("EditorCanvas");
    canvasGo->AddComponent<ui::Canvas>();
    AddScreenScaler(canvasGo, 0.0f);
    canvasGo->AddComponent<UprightFingertipScale>();
    return canvasGo->transform();
}

// The bar across the top: the app's name, the plan's name with the save confirmation beside
// it, and "Save".
EditorControls* MakeTopBar(Transform* root, const std::string& planName, ui::Text** nameLabel) {
    GameObject* area = TopBand("TopBarArea", root);
    Arrange<ui::VerticalLayoutGroup>(area, 0.0f)->childForceExpandWidth = true;
    area->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* shadow = Place("TopBarShadow", area->transform(), {0.0f, 0.0f}, {0.5f, 1.0f},
                               {0.0f, 10.0f}, {0.0f, 22.0f});
    shadow->GetComponent<ui::RectTransform>()->anchorMax = {1.0f, 0.0f};
    shadow->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    shadow->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kShadowSprite;
        i.color = Color(0.0f, 0.0f, 0.0f, 0.12f);
        i.raycastTarget = false;
    });

    GameObject* bar = ui::CreateUIObject("TopBar", area->transform());
    bar->AddComponent<ui::LayoutElement>()->preferredHeight = kTopBarHeight;
    bar->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(1.0f, 1.0f, 1.0f, 0.96f); });
    Arrange(bar, 16.0f, {28.0f, 24.0f, 14.0f, 14.0f});
    auto* controls = bar->AddComponent<EditorControls>();

    GameObject* heading = ui::CreateUIObject("Heading", bar->transform());
    Arrange(heading, 28.0f);
    Label(heading->transform(), "Title", "Vexlo", 32, kAccent, ui::TextAnchor::MiddleLeft, true);
    *nameLabel = Label(heading->transform(), "PlanName", planName, 20, kInk,
                       ui::TextAnchor::MiddleLeft, true);
    controls->status =
        Label(heading->transform(), "SaveStatus", "", 18, kMuted, ui::TextAnchor::MiddleLeft);

    GameObject* spacer = ui::CreateUIObject("Spacer", bar->transform());
    spacer->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.preferredWidth = e.preferredHeight = 0.0f;
        e.flexibleWidth = 1.0f;
    });

    GameObject* buttons = ui::CreateUIObject("EditorButtons", bar->transform());
    Arrange(buttons, 12.0f);
    controls->save = MakeButton(buttons->transform(), "SaveButton", "Save");
    controls->save->GetComponent<ui::Image>()->color = kAccent;
    controls->save->GetComponentInChildren<ui::Text>()->color = Color::white();
    controls->topBar = bar->GetComponent<ui::RectTransform>();
    return controls;
}

// The delete button of a selected point: a red chip, hidden until a point is selected.
ui::Button* MakeDeleteButton(Transform* root) {
    // Under the top bar, where neither form of the menu reaches.
    GameObject* holder = Place("DeletePointArea", root, {0.5f, 1.0f}, {0.5f, 1.0f},
                               {0.0f, -kTopBarHeight - kHintMargin}, {0.0f, 0.0f});
    Arrange(holder, 0.0f);
    holder->AddComponent<ui::ContentSizeFitter>([](ui::ContentSizeFitter& f) {
        f.horizontalFit = f.verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    });
    ui::Button* button = MakeButton(holder->transform(), "DeletePointButton", "Delete point");
    button->GetComponent<ui::Image>()->color = Color(0.80f, 0.22f, 0.20f, 1.0f);
    button->GetComponentInChildren<ui::Text>()->color = Color::white();
    button->gameObject()->SetActive(false);
    return button;
}

// The side panels' chips join the top bar's buttons: on a portrait phone the menu's sheet fills
// the bottom corner where they would sit.
void ChipsIntoTopBar(EditorControls* controls,
                     const std::vector<std::pair<GameObject*, const char*>>& chips) {
    Transform* buttons = controls->save->transform()->parent();
    // Closer together, so that the row fits across a portrait phone beside the title.
    buttons->gameObject()->GetComponent<ui::HorizontalLayoutGroup>()->spacing = 8.0f;
    buttons->parent()->gameObject()->GetComponent<ui::HorizontalLayoutGroup>()->spacing = 10.0f;
    int at = 0;
    for (auto [root, name] : chips)
        if (Transform* chip = root->transform()->Find(name)) {
            chip->SetParent(buttons, false);
            chip->SetSiblingIndex(at++);
        }
}

// "Furnish": into the interior scene with the project, through the browser's save question. The
// last of the view buttons, as one more way to look at the plan.
void MakeFurnishButton(Transform* canvas) {
    Transform* views = canvas->Find("ViewButtons");
    if (!views || views->childCount() == 0) return;
    ui::Button* furnish = MakeButton(views, "FurnishButton", "Furnish");
    const auto* plan = views->GetChild(0)->GetComponent<ui::LayoutElement>();
    if (plan) furnish->GetComponent<ui::LayoutElement>()->preferredHeight = plan->preferredHeight;
    furnish->gameObject()->AddComponent<Corvane::Events::SwitchSceneBtn>()->sceneName =
        Scenes::InteriorDesigner;
    furnish->gameObject()->AddComponent<InteriorHandOver>();
}

// "Save" of the project editor: over the project's own file, or the browser opens for a name.
bool SaveProject() {
    UISaving* browser = UISaving::instance;
    if (!browser) return false;
    if (browser->CurrentFileName().empty()) {
        StartScreen::ShowProjectsOverEditor();
        return false;
    }
    return browser->AutoSave(nullptr);
}

// The floors menu, the way to the project browser and the way back, wired to each other.
void MakeProjectPanels(Transform* canvas, const PlanSide& side, GameObject* settings,
                       TouchCameraController* camera, EditorControls* controls, ViewPanel* views) {
    GameObject* floorsRoot = Instantiate(FloorsMenuTemplate(kTopBarHeight), canvas);
    UIFloorsMenu* floors = floorsRoot->GetComponentInChildren<UIFloorsMenu>(true);
    // The floors chip and the preview's controls stand beside the view buttons' column, the
    // chip that keeps a sample beside the floors chip.
    auto* floorsChip = floorsRoot->transform()
                           ->Find("FloorsButton")
                           ->gameObject()
                           ->GetComponent<ui::RectTransform>();
    ViewButtonsLayout* layout = nullptr;
    if (Transform* views = canvas->Find("ViewButtons")) {
        auto* column = views->gameObject()->GetComponent<ui::RectTransform>();
        const float right =
            column->anchoredPosition.x + ui::LayoutGroup::PreferredSizeOf(column).x + 12.0f;
        for (const char* part : {"FloorsButton", "PreviewControls"})
            if (Transform* t = floorsRoot->transform()->Find(part))
                t->gameObject()->GetComponent<ui::RectTransform>()->anchoredPosition.x = right;
        layout = views->gameObject()->GetComponent<ViewButtonsLayout>();
    }
    // Where the rows replace the column, the floors chip follows the views, the preview's
    // controls go under the rows.
    if (layout) {
        layout->withViews.emplace_back(floorsChip);
        if (Transform* t = floorsRoot->transform()->Find("PreviewControls"))
            layout->under.emplace_back(t->gameObject()->GetComponent<ui::RectTransform>());
    }
    const Vector2 besideFloors{floorsChip->anchoredPosition.x + floorsChip->sizeDelta.x + 12.0f,
                               -floorsChip->anchoredPosition.y};
    floors->finalBuilding = CreateFinalBuilding();
    floors->autoSave = [] { return UISaving::instance && UISaving::instance->AutoSave(nullptr); };
    floors->currentFileName = [] {
        return UISaving::instance ? UISaving::instance->CurrentFileName() : std::string();
    };
    // The browser is the start screen above the editor: "Projects" brings it back.
    ui::Button* projectsChip = ProjectsChip(controls->save->transform()->parent());
    projectsChip->transform()->SetSiblingIndex(0);
    projectsChip->onClick.Add([] { StartScreen::ShowProjectsOverEditor(); }, nullptr);
    MakeFurnishButton(canvas);
    canvas->gameObject()->AddComponent<OpenPanelOnTop>()->panels = {
        {settings->GetComponentInChildren<UI::GenericLeftMenu>(true), settings->transform()},
        {floors, floorsRoot->transform()}};
    GameObject* navigation = Instantiate(NavigationTemplate(besideFloors), canvas);
    navigation->GetComponent<Navigation>()->askForName = [] {
        StartScreen::ShowProjectsOverEditor();
    };
    // Its chip beneath the panels that open over the plan.
    navigation->transform()->SetSiblingIndex(floorsRoot->transform()->GetSiblingIndex());
    if (Transform* add = navigation->transform()->Find("AddAsProjectButton"); add && layout)
        layout->withTools.emplace_back(add->gameObject()->GetComponent<ui::RectTransform>());
    controls->opener =
        GameObject::Create("EditorOpener")->AddComponent<EditorOpener>([&](EditorOpener& o) {
            o.camera = camera;
            o.plan = side.app->gameObject();
            o.controls = controls;
            o.views = views;
            o.building = floors->finalBuilding ? floors->finalBuilding->gameObject() : nullptr;
        });
}

EditorObjects BuildEditor(const std::string& planPath, bool projects) {
    EditorObjects out;
    out.camera = MakeCamera();
    GameObject* sun = MakeSun();
    GameObject* ground = MakeEditorGround(Grid::SceneReferenceBounds());
    GameObject::Create("Grid")->AddComponent<Grid>()->ApplySceneDefaults();
    // Before every drawing controller: they read the finger it tracks in the same frame.
    GameObject::Create("RCInputs")->AddComponent<RCInputsFor2d>();
    // Before the menu, which finds the serializer when it is made.
    PlanSide side = MakePlanSide(planPath, projects);

    Transform* canvas = MakeCanvas(projects);
    ui::Text* nameLabel = nullptr;
    EditorControls* controls = MakeTopBar(canvas, side.file ? side.file->planName : "", &nameLabel);
    if (projects) controls->projectName = nameLabel;
    GameObject* menu = Instantiate(FloorMapMenuTemplate(kTopBarHeight), canvas);
    ui::Button* deleteButton = MakeDeleteButton(canvas);
    ViewPanel* views =
        MakeViewPanel(canvas, kTopBarHeight, out.camera, nullptr, side.shell, menu, sun);
    // Where the view buttons are rows along the top, a selected point's button goes under them.
    views->GetComponent<ViewButtonsLayout>()->under.emplace_back(
        deleteButton->transform()->parent()->gameObject()->GetComponent<ui::RectTransform>());
    Instantiate(ControlPointInfoPopupTemplate(), canvas);
    // Made with the scene, so that its sliders hear the first OnFileLoaded.
    GameObject* settings = Instantiate(BuildingSettingsTemplate(), canvas);
    ChipsIntoTopBar(controls, {{settings, "SettingsButton"}});
    if (projects) MakeProjectPanels(canvas, side, settings, out.camera, controls, views);
    // Undo and redo lead the row, where the thumb finds them first.
    const HistoryButtons arrows =
        MakeHistoryButtons(controls->save->transform()->parent(), side.history);
    controls->undo = arrows.undo;
    controls->redo = arrows.redo;
    Instantiate(CompoNameTemplate(), canvas)->GetComponent<CompoName>()->nameDisplay =
        menu->GetComponent<MyUIFloorMapMenu>()->compoName;
    Instantiate(WallLengthPopupTemplate(), canvas);
    // Over the panels: where the bar is narrow, "Projects" and "Settings" fold into "More".
    {
        Transform* row = controls->save->transform()->parent();
        std::vector<GameObject*> folding;
        for (const char* chip : {"ProjectsButton", "SettingsButton"})
            if (Transform* t = row->Find(chip)) folding.push_back(t->gameObject());
        controls->more =
            MakeTopBarMore(canvas, controls->save->transform(), folding, kTopBarHeight + 8.0f);
    }
    // The start screen's popups show over both screens.
    if (!projects)
        ui::CreateUIObject("PopupsContainer", canvas)
            ->GetComponent<ui::RectTransform>()
            ->StretchToParent();

    auto* manager = GameObject::Create("MyManager")->AddComponent<MyManager>([&](MyManager& m) {
        m.deleteButton = deleteButton;
        m.gride = ground->transform()->Find("Grid")->gameObject();
    });
    MyManager::removeSelectedControlPoint = &RemoveSelectedPoint;
    // The guides drawn over the plan, hidden and shown again with G.
    auto* guides =
        GameObject::Create("Gizmos")->AddComponent<FadeMaterialsOnKey>([](FadeMaterialsOnKey& f) {
            f.gizmos = {engine::MaterialLibrary::Get("Materials/DashedLine"),
                        engine::MaterialLibrary::Get("Materials/OpeningLine")};
        });
    MakeGuidesButton(views->transform(), guides);
    controls->file = side.file;
    controls->camera = out.camera;
    controls->plan = side.app->gameObject();
    if (Transform* reset = canvas->Find("ViewButtons/ResetCameraButton"))
        controls->resetCamera = reset->gameObject()->GetComponent<ui::Button>();
    views->manager = manager;
    controls->history = side.history;
    views->lawn = ground->transform()->Find("Lawn")->gameObject();
    views->building = side.app->gameObject();
    controls->menuPanel = menu->GetComponent<ui::RectTransform>();
    controls->viewButtons = views->GetComponent<ViewButtonsLayout>();

    if (projects) controls->saveAction = &SaveProject;

    out.serializer = side.serializer;
    out.file = side.file;
    if (side.file && side.file->Open()) out.camera->FocusObject(side.app->gameObject(), false);
    if (side.recovery) side.recovery->Begin();
    return out;
}

}  // namespace

EditorObjects BuildEditorScene(const std::string& planPath) {
    return BuildEditor(planPath, false);
}

EditorObjects BuildProjectEditorScene() {
    return BuildEditor("", true);
}

}  // namespace Tovrin
