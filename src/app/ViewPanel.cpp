#include "app/ViewPanel.h"

#include "app/UiWidgets.h"
#include "app/ViewButtonsLayout.h"
#include "app/ViewerLook.h"
#include "app/WalkThrough.h"
#include "building/BuildingMaterialController.h"
#include "core/GameEditorEvents.h"
#include "core/Layers.h"
#include "core/Tags.h"
#include "editor/ControlPoint.h"
#include "engine/camera/FirstPersonRig.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/menus/MyActionButton.h"
#include "ui/menus/MyManager.h"
#include "ui/menus/ToggleGp.h"
#include "ui/menus/UIBaseItem.h"
#include "ui/menus/UIButton.h"
#include "view/CameraController.h"
#include "view/MyJoystick.h"
#include "view/PostProcessController.h"
#include "view/ViewManager.h"

namespace Tovrin {

using namespace engine;
using Corvane::Designer::AppController;
using Corvane::Designer::BuildingMaterialController;
using Corvane::Designer::ViewManager;
using Corvane::Events::GameEditorEvents;
using Action = GameEditorEvents::Action;
using Corvane::Designer::Cameras::CameraController;
using Tovrin::viewer::kAccent;
using Tovrin::viewer::kChip;
using Tovrin::viewer::kInk;

namespace {

constexpr const char* kViewLabels[] = {"Plan", "3D", "Walk", "Presentation"};
constexpr const char* kViewNames[] = {"PlanViewButton", "OrbitViewButton", "WalkViewButton",
                                      "PresentationViewButton"};
// Room between the screen's edges and the column, the stick.
constexpr float kMargin = 24.0f;
constexpr float kStickSize = 200.0f;
constexpr float kButtonHeight = 52.0f;
constexpr float kButtonSpacing = 8.0f;

bool IsPlan(ViewPanel::View v) {
    return v == ViewPanel::View::Plan;
}

bool Drawing() {
    return AppController::Instance &&
           AppController::Instance->State() == AppController::States::Draw;
}

void PaintChip(UIButton* button, bool on) {
    if (!button) return;
    if (auto* image = button->GetComponent<ui::Image>()) image->color = on ? kAccent : kChip;
    if (auto* text = button->GetComponentInChildren<ui::Text>())
        text->color = on ? Color::white() : kInk;
}

// A chip that raises `action` on every click, as the editor's action buttons do.
UIButton* MakeActionChip(Transform* parent, const char* name, const char* label, Action action) {
    ui::Button* b = MakeButton(parent, name, label);
    b->GetComponent<ui::LayoutElement>()->preferredHeight = kButtonHeight;
    auto* toggle = b->gameObject()->AddComponent<UIButton>();
    b->gameObject()->AddComponent<MyActionButton>([&](MyActionButton& a) {
        a.genericAction = true;
        a.action = action;
    });
    return toggle;
}

// The stick in the lower left corner: a ring with a knob, shown while walking.
MyJoystick* MakeStick(Transform* canvas) {
    GameObject* stick = Place("Joystick", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, kMargin},
                              {kStickSize, kStickSize});
    stick->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kCircleSprite;
        i.color = Color(0.08f, 0.11f, 0.17f, 0.35f);
    });
    GameObject* knob = Place("Knob", stick->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                             {kStickSize * 0.44f, kStickSize * 0.44f});
    knob->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kCircleSprite;
        i.color = Color(1.0f, 1.0f, 1.0f, 0.9f);
        i.raycastTarget = false;
    });
    auto* joystick = stick->AddComponent<MyJoystick>();
    stick->SetActive(false);
    return joystick;
}

// The walker with its camera, inactive until the walk view.
GameObject* MakeWalker(MyJoystick* stick) {
    GameObject* walker = GameObject::Create("Walker");
    walker->SetActive(false);
    auto* rig = walker->AddComponent<FirstPersonRig>([&](FirstPersonRig& r) {
        r.collisionMask =
            Corvane::Designer::Layers::WallMask | Corvane::Designer::Layers::ExteriorWallMask;
        r.moveInput = [stick = Ref<MyJoystick>(stick)] {
            return stick ? stick->inputVector : Vector2(0.0f);
        };
    });
    // A drag across a phone's width turns the view about half round.
    auto* look =
        walker->AddComponent<CameraController>([](CameraController& c) { c.sensitivity = 0.25f; });
    GameObject* eye = GameObject::Create("WalkCamera", walker->transform());
    eye->tag = Corvane::Designer::Tags::MainCamera;
    eye->AddComponent<Camera>([](Camera& c) {
        c.fieldOfView = 62.0f;
        // Walls come close when walking along them.
        c.nearClipPlane = 0.05f;
        c.backgroundColor = viewer::kSky;
    });
    walker->AddComponent<WalkThrough>([&](WalkThrough& w) {
        w.rig = rig;
        w.look = look;
        w.stick = stick->gameObject();
    });
    return walker;
}

}  // namespace

void ViewPanel::Start() {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i])
            buttons[i]->OnEffectTrue.Add([this, i] { Apply(static_cast<View>(i)); }, this);
    previewing_ = AppController::Instance &&
                  AppController::Instance->State() == AppController::States::PreviewBuilding;
    AppController::OnAppStateChange.Add(this, &ViewPanel::OnAppStateChange);
    Enter(View::Plan);
    Paint();
}

void ViewPanel::OnDestroy() {
    AppController::OnAppStateChange.Remove(this, &ViewPanel::OnAppStateChange);
}

void ViewPanel::Update() {
    const bool shown = !IsPlan(current_);
    if (shellButtons && shellButtons->activeSelf() != shown) shellButtons->SetActive(shown);
    if (!shown || !shell) return;
    PaintChip(roofButton.get(), shell->areRoofsDisplayed);
    PaintChip(wallsButton.get(), shell->areWallsDisplayed);
}

void ViewPanel::ShowRoofFor(View v) {
    GameEditorEvents::OnRequestButtonAction.Invoke(Action::ShowRoof, !IsPlan(v) && !Drawing());
}

void ViewPanel::OnAppStateChange(AppController::States state) {
    const bool previewing = state == AppController::States::PreviewBuilding;
    if (previewing == previewing_) return;
    if (previewing) {
        beforePreview_ = current_;
        if (IsPlan(current_) && camera) planFraming_ = camera->framing();
        previewing_ = true;
        // The preview shows the building in 3D: the chips say so, and "Plan" then turns it to
        // be seen from above.
        if (IsPlan(current_)) Show(View::Orbit);
        return;
    }
    previewing_ = false;
    // Back to editing as before the preview, in the view the user had then.
    Show(beforePreview_);
    // The preview turned the camera to the 3D angles whatever the view.
    if (camera) camera->SetTopView(IsPlan(current_));
    ShowRoofFor(current_);
    GameEditorEvents::OnRequestButtonAction.Invoke(Action::ShowExteriorWalls, !IsPlan(current_));
}

void ViewPanel::Show(View v) {
    UIButton* button = buttons[static_cast<size_t>(v)].get();
    if (button && !button->currentStatus)
        button->ButtonClicked();
    else
        Apply(v);
}

void ViewPanel::Restart() {
    Show(View::Plan);
    if (camera) camera->SetTopView(true);
    planFraming_.reset();
}

void ViewPanel::Apply(View v) {
    if (v == current_) return;
    const View from = current_;
    if (IsPlan(from) && camera && !previewing_) planFraming_ = camera->framing();
    Leave(from);
    if (IsPlan(from) != IsPlan(v) && manager) manager->CameraChange();
    current_ = v;
    Enter(v);
    const bool orbiting = v == View::Orbit || v == View::Presentation;
    const bool wasOrbiting = from == View::Orbit || from == View::Presentation;
    // The preview keeps its framing of the whole building in every view.
    if (camera && !previewing_) {
        if (orbiting && !wasOrbiting && building) {
            // Framed from the building alone, seen at the 3D angles: the plan view's zoom, which
            // differs between a plan drawn in a new project and one opened, says nothing here.
            camera->FocusObject(building.get(), true);
        } else if (IsPlan(v) && planFraming_) {
            camera->SetFraming(*planFraming_);
        }
    }
    Paint();
}

void ViewPanel::Leave(View v) {
    switch (v) {
        case View::Plan:
            // A point selected for dragging stays behind in the plan view.
            if (auto* selected = Corvane::Designer::ControlPoint::selectedControlPoint.get())
                selected->DeselectThis();
            break;
        case View::Orbit:
            if (views) views->FLYOVERVIEW_OFF();
            break;
        case View::Walk:
            if (views) views->Disable3dView();
            if (camera) camera->gameObject()->SetActive(true);
            break;
        case View::Presentation:
            if (views) {
                views->PRESENTATION_OFF();
                views->FLYOVERVIEW_OFF();
            }
            break;
    }
}

void ViewPanel::Enter(View v) {
    if (camera) camera->SetTopView(IsPlan(v));
    ShowRoofFor(v);
    if (lawn) lawn->SetActive(!IsPlan(v));
    if (!views) return;
    switch (v) {
        case View::Plan:
            views->BLUEPRINTVIEW();
            break;
        case View::Orbit:
            views->FLYOVERVIEW_ON();
            break;
        case View::Walk:
            // One camera draws at a time: the walker's takes over from the orbiting one.
            if (camera) camera->gameObject()->SetActive(false);
            views->On3DView();
            break;
        case View::Presentation:
            views->PRESENTATION_ON();
            break;
    }
}

void ViewPanel::Paint() {
    for (size_t i = 0; i < buttons.size(); ++i)
        PaintChip(buttons[i].get(), static_cast<size_t>(current_) == i);
}

ViewPanel* MakeViewPanel(Transform* canvas, float topBarHeight, TouchCameraController* camera,
                         MyManager* manager, BuildingMaterialController* shell, GameObject* drawing,
                         GameObject* sun) {
    MyJoystick* stick = MakeStick(canvas);
    auto* views = GameObject::Create("ViewManager")->AddComponent<ViewManager>([&](ViewManager& v) {
        v.fpsObject = MakeWalker(stick);
        v.CurrentCanvas = drawing;
    });

    GameObject* column = Place("ViewButtons", canvas, {0.0f, 1.0f}, {0.0f, 1.0f},
                               {kMargin, -topBarHeight - kMargin}, {0.0f, 0.0f});
    Arrange<ui::VerticalLayoutGroup>(column, kButtonSpacing)->childForceExpandWidth = true;
    column->AddComponent<ui::ContentSizeFitter>([](ui::ContentSizeFitter& f) {
        f.horizontalFit = f.verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    });
    // Before the buttons, which find their group when they wake.
    column->AddComponent<ToggleGp>();
    std::array<Ref<UIButton>, 4> buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        ui::Button* b = MakeButton(column->transform(), kViewNames[i], kViewLabels[i]);
        // At least 48 pixels high on a phone, where the interface is drawn a little smaller.
        b->GetComponent<ui::LayoutElement>()->preferredHeight = kButtonHeight;
        buttons[i] =
            b->gameObject()->AddComponent<UIButton>([i](UIButton& u) { u.currentStatus = i == 0; });
    }
    // A touch screen has no F key: the way back to the plan (or the house) after panning away.
    // The editor's controls, which know where the plan shows, answer it.
    MakeButton(column->transform(), "ResetCameraButton", "Reset camera")
        ->GetComponent<ui::LayoutElement>()
        ->preferredHeight = kButtonHeight;

    // Below the view buttons (placed there while shown) and outside their group, which would
    // make these two radio buttons.
    GameObject* row = Place("ShellButtons", canvas, {0.0f, 1.0f}, {0.0f, 1.0f},
                            {kMargin, -topBarHeight - kMargin}, {0.0f, 0.0f});
    Arrange(row, kButtonSpacing);
    row->AddComponent<ui::ContentSizeFitter>([](ui::ContentSizeFitter& f) {
        f.horizontalFit = f.verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    });
    UIButton* roofChip = MakeActionChip(row->transform(), "RoofButton", "Roof", Action::ToggleRoof);
    UIButton* wallsChip =
        MakeActionChip(row->transform(), "WallsButton", "Walls", Action::ToggleExteriorWalls);
    row->SetActive(false);

    auto* panel = column->AddComponent<ViewPanel>([&](ViewPanel& p) {
        p.views = views;
        p.camera = camera;
        p.manager = manager;
        p.shell = shell;
        p.buttons = buttons;
        p.shellButtons = row;
        p.roofButton = roofChip;
        p.wallsButton = wallsChip;
    });
    column->AddComponent<ViewButtonsLayout>([&](ViewButtonsLayout& l) {
        l.top = topBarHeight;
        l.viewCount = static_cast<int>(buttons.size());
        l.shellRow = row->GetComponent<ui::RectTransform>();
    });
    views->bluePrintView = buttons[0];
    views->wall = wallsChip;
    views->roof = roofChip;
    Corvane::Designer::UIBaseItem::bluePrintView = [plan = buttons[0]] { return plan.get(); };
    Corvane::Designer::UIBaseItem::disableWall = [views = Ref<ViewManager>(views)] {
        if (views) views->DisableWall();
    };

    // Shadows from above would lie on the plan as dark blocks: the editor opens in the top view,
    // so they start faded out and fade in when a 3D view opens.
    if (auto* light = sun ? sun->GetComponent<Light>() : nullptr) {
        sun->AddComponent<Corvane::Designer::PostProcessController>(
            [&](Corvane::Designer::PostProcessController& p) {
                p.directionalLight = light;
                p.defaultShadowStrength = light->shadowStrength;
            });
        if (camera && (camera->isTopView() || camera->startInTopView)) light->shadowStrength = 0.0f;
    }
    return panel;
}

}  // namespace Tovrin
