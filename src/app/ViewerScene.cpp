/*
 * Puts the viewer together at run time: a world with a camera, a sun and a ground, the plan's
 * building when there is one, and an interface of a top bar and a hint pill. BuildViewerScene
 * makes the world first, since its camera controller is what frames the building and what the
 * bar's buttons steer. The functions here create and connect objects; after that ViewerControls,
 * which MakeInterface fills with references, chooses the bar's arrangement and the hint's text.
 */
#include "app/ViewerScene.h"

#include <algorithm>
#include <tuple>

#include "app/EditorGround.h"
#include "app/PlanBuilder.h"
#include "app/UiWidgets.h"
#include "app/ViewerControls.h"
#include "app/ViewerLook.h"
#include "core/Tags.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "view/PostProcessController.h"

namespace Tovrin {

using namespace engine;
using namespace Tovrin::viewer;

namespace {

// Half the side of the ground's square that takes shadows: any plan's reference rectangle and a
// margin.
constexpr float kGroundNear = 40.0f;

// The camera, the sun and the ground; returns the camera's controller.
TouchCameraController* MakeWorld() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = Corvane::Designer::Tags::MainCamera;
    camGo->AddComponent<Camera>([](Camera& c) {
        c.fieldOfView = 45.0f;
        c.backgroundColor = kSky;
    });
    auto* controller = camGo->AddComponent<TouchCameraController>([](TouchCameraController& t) {
        t.defaultYaw = 32.0f;
        t.defaultPitch = 34.0f;
        // The house takes about two thirds of the view, on a phone held either way (the boxes
        // of its parts, which frame it, are a little larger than the parts).
        t.focusMargin = 1.1f;
        t.focusFill = 0.7f;
    });

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(48.0f, 58.0f, 0.0f));
    auto* light = sun->AddComponent<Light>([](Light& l) {
        l.color = Color(1.0f, 0.97f, 0.90f, 1.0f);
        l.intensity = 1.05f;
        l.shadows = LightShadows::Soft;
        l.shadowStrength = 0.55f;
    });
    // From straight above, the shadows would lie on the plan as dark blocks.
    sun->AddComponent<Corvane::Designer::PostProcessController>(
        [&](Corvane::Designer::PostProcessController& p) {
            p.directionalLight = light;
            // Read from the light made above, so the two strengths stay equal (0.55) when that one
            // is changed; the light has to be set up first.
            p.defaultShadowStrength = light->shadowStrength;
        });

    MakeLawn("Ground", nullptr, Vector3(0.0f), kGroundNear);
    return controller;
}

// Builds the plan with its materials and frames it.
GameObject* ShowPlan(const Corvane::Designer::DataModel::FloorMapV2& plan,
                     TouchCameraController* camera) {
    BuiltPlan built = BuildPlan(plan);
    MaterialLibrary::ApplyDefaults(built.root);
    camera->FocusObject(built.root, true);
    return built.root;
}

void MakeInterface(TouchCameraController* camera, const std::string& planName) {
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvasGo = ui::CreateUIObject("ViewerCanvas");
    canvasGo->AddComponent<ui::Canvas>();
    // Its layout needs more than a phone's 360 points across.
    AddScreenScaler(canvasGo, 0.0f);
    Transform* root = canvasGo->transform();

    // The bar and the shadow under it, as high as the bar's content.
    GameObject* area = TopBand("TopBarArea", root);
    Arrange<ui::VerticalLayoutGroup>(area, 0.0f)->childForceExpandWidth = true;
    // Fits the height alone. The width stays the band's own, because ArrangeBar compares the bar's
    // needs with it; when the buttons go under the title, the band grows taller with them.
    area->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* shadow = Place("TopBarShadow", area->transform(), {0.0f, 0.0f}, {0.5f, 1.0f},
                               {0.0f, 10.0f}, {0.0f, 22.0f});
    // Place gives a single anchor point. Stretching it along the band's bottom edge makes the
    // width of 0 mean "as wide as the band". The top edge lies 10 above that bottom edge, so of
    // the 22 units of height 12 show below the bar.
    shadow->GetComponent<ui::RectTransform>()->anchorMax = {1.0f, 0.0f};
    // Otherwise the vertical group would stack the shadow above the bar and add its height to the
    // band.
    shadow->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    shadow->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kShadowSprite;
        i.color = Color(0.0f, 0.0f, 0.0f, 0.12f);
        i.raycastTarget = false;
    });

    GameObject* bar = ui::CreateUIObject("TopBar", area->transform());
    bar->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(1.0f, 1.0f, 1.0f, 0.96f); });
    const ui::RectOffset barPadding{28.0f, 24.0f, 14.0f, 14.0f};
    // The references below are filled in after the component is added, and have to be complete
    // before its Start, which wires the buttons only once.
    auto* controls = bar->AddComponent<ViewerControls>();
    controls->row = Arrange(bar, 16.0f, barPadding);
    controls->stacked =
        Arrange<ui::VerticalLayoutGroup>(bar, 10.0f, barPadding, ui::TextAnchor::UpperLeft);
    // Both groups sit on the same object and would place the same children, so only one may be
    // enabled at a time. The row is on at first; ArrangeBar then decides.
    controls->stacked->SetEnabled(false);

    GameObject* heading = ui::CreateUIObject("Heading", bar->transform());
    Arrange(heading, 37.0f);
    Label(heading->transform(), "Title", "Vexlo", 32, kAccent, ui::TextAnchor::MiddleLeft, true);
    Label(heading->transform(), "Subtitle", planName, 20, kMuted, ui::TextAnchor::MiddleLeft);

    GameObject* spacer = ui::CreateUIObject("Spacer", bar->transform());
    // Asks for no width of its own but takes all that is left over, which pushes the buttons to
    // the bar's right end. ArrangeBar therefore counts only the spacing on its two sides.
    spacer->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.preferredWidth = e.preferredHeight = 0.0f;
        e.flexibleWidth = 1.0f;
    });

    // Holds the view switch and the reset button under one parent, so that ArrangeBar can measure
    // and move them as one block. The nested groups keep the two views closer together (8) than
    // the reset button is to them (24).
    GameObject* buttons = ui::CreateUIObject("ViewButtons", bar->transform());
    Arrange(buttons, 24.0f);
    GameObject* views = ui::CreateUIObject("ViewSwitch", buttons->transform());
    Arrange(views, 8.0f);
    controls->topView = MakeButton(views->transform(), "TopViewButton", "Top view");
    controls->view3d = MakeButton(views->transform(), "3DViewButton", "3D view");
    controls->reset = MakeButton(buttons->transform(), "ResetCameraButton", "Reset camera");

    controls->camera = camera;
    controls->heading = heading;
    controls->spacer = spacer;
    controls->buttons = buttons;

    // A pill that hugs the hint under it.
    GameObject* hint =
        Place("GestureHint", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kHintMargin}, {0.0f, 0.0f});
    hint->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kCircleSprite;
        i.color = Color(0.08f, 0.11f, 0.17f, 0.62f);
        // The pill lies over the scene, so it lets drags that begin on it through to the camera.
        i.raycastTarget = false;
    });
    Arrange(hint, 0.0f, {kHintPadding, kHintPadding, 12.0f, 12.0f}, ui::TextAnchor::MiddleCenter);
    // The pill takes its size from the text and the padding. When FitHint breaks the text, the
    // pill gets narrower and taller, growing upwards from its anchor at the screen's bottom.
    hint->AddComponent<ui::ContentSizeFitter>([](ui::ContentSizeFitter& f) {
        f.horizontalFit = f.verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    });
    // FitHint finds the pill as this label's parent and the canvas, whose width it measures, as
    // the pill's parent; a further level between them would make it measure the wrong object. The
    // text given here lasts until ViewerControls sets the one for the current view.
    controls->hint = Label(hint->transform(), "Text", k3dHint, 16, Color(1.0f, 1.0f, 1.0f, 0.95f),
                           ui::TextAnchor::MiddleCenter);
}

}  // namespace

// `plan` may be null: the world and the interface are still made, `building` is left as
// ViewerObjects starts it, and the camera is not framed on anything.
ViewerObjects BuildViewerScene(const Corvane::Designer::DataModel::FloorMapV2* plan,
                               const std::string& planName) {
    ViewerObjects out;
    out.camera = MakeWorld();
    if (plan) out.building = ShowPlan(*plan, out.camera);
    MakeInterface(out.camera, planName);
    return out;
}

}  // namespace Tovrin
