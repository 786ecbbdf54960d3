#include "app/ViewerScene.h"

#include <algorithm>
#include <tuple>

#include "app/PlanBuilder.h"
#include "core/Tags.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/UiDrawer.h"

namespace Tovrin {

using namespace engine;

namespace {

const Color kAccent{0.13f, 0.42f, 0.85f, 1.0f};
const Color kInk{0.12f, 0.16f, 0.23f, 1.0f};
const Color kMuted{0.42f, 0.47f, 0.55f, 1.0f};
const Color kChip{0.91f, 0.93f, 0.97f, 1.0f};
const Color kSky{0.79f, 0.86f, 0.93f, 1.0f};
constexpr float kBarHeight = 76.0f;
const char* const k3dHint =
    "Drag to turn  \xC2\xB7  two fingers or right-drag to move  \xC2\xB7  pinch to zoom";
const char* const kTopHint = "Drag to move  \xC2\xB7  pinch or scroll to zoom";

// A widget placed from the top-right or top-left corner of its parent.
GameObject* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                  Vector2 position, Vector2 size) {
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

ui::Text* Label(GameObject* parent, const std::string& text, int size, Color color,
                ui::TextAnchor align, bool bold = false) {
    GameObject* go = ui::CreateUIObject("Text", parent->transform());
    go->GetComponent<ui::RectTransform>()->StretchToParent();
    return go->AddComponent<ui::Text>([&](ui::Text& t) {
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        t.raycastTarget = false;
        if (bold) t.fontStyle = ui::Text::FontStyle::Bold;
    });
}

ui::Button* MakeButton(Transform* parent, const std::string& name, const std::string& text,
                       float right, float width) {
    GameObject* go =
        Place(name, parent, {1.0f, 0.5f}, {1.0f, 0.5f}, {-right, 0.0f}, {width, 48.0f});
    go->AddComponent<ui::Image>([](ui::Image& i) { i.color = kChip; });
    Label(go, text, 19, kInk, ui::TextAnchor::MiddleCenter, true);
    return go->AddComponent<ui::Button>();
}

void Style(ui::Button* b, bool selected) {
    if (!b) return;
    if (auto* img = b->GetComponent<ui::Image>()) img->color = selected ? kAccent : kChip;
    if (auto* t = b->GetComponentInChildren<ui::Text>())
        t->color = selected ? Color::white() : kInk;
}

// Wires the bar's buttons and keys to the camera and shows which view is on.
class ViewerControls : public Behaviour {
  public:
    Ref<TouchCameraController> camera;
    Ref<ui::Button> topView, view3d, reset;
    Ref<ui::Text> hint;

    void Start() override {
        if (topView)
            topView->onClick.Add(
                [this] {
                    if (camera) camera->SetTopView(true);
                },
                this);
        if (view3d)
            view3d->onClick.Add(
                [this] {
                    if (camera) camera->SetTopView(false);
                },
                this);
        if (reset)
            reset->onClick.Add(
                [this] {
                    if (camera) camera->ResetView();
                },
                this);
        CameraControllerRequests::OnPerspectiveSwitched.Add(this, &ViewerControls::ShowView);
        ShowView(camera && camera->isTopView());
        // A haze the colour of the sky hides where the ground ends.
        RenderSettings::fogColor = kSky;
        RenderSettings::fogDensity = 0.0025f;
    }
    void OnDestroy() override {
        CameraControllerRequests::OnPerspectiveSwitched.Remove(this, &ViewerControls::ShowView);
    }
    void Update() override {
        if (!camera) return;
        // From straight above there is no horizon, and the haze would only grey the plan.
        RenderSettings::fog = !camera->isTopView();
        const ui::EventSystem* es = ui::EventSystem::current;
        if (es && es->IsPointerOverGameObject(-1)) return;
        if (Input::GetKeyDown(KeyCode::Space)) camera->SwitchPerspective();
        if (Input::GetKeyDown(KeyCode::F)) camera->ResetView();
    }
    void ShowView(bool top) {
        Style(topView.get(), top);
        Style(view3d.get(), !top);
        if (!hint) return;
        hint->text = top ? kTopHint : k3dHint;
        // The pill hugs its text (DejaVu Sans averages about half an em a letter).
        int letters = 0;
        for (char c : hint->text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (auto* pill = hint->transform()->parent()->GetComponent<ui::RectTransform>())
            pill->sizeDelta.x = static_cast<float>(letters) * hint->fontSize * 0.5f + 48.0f;
    }
};

// A plain ground to the horizon. Only the part around the house takes shadows: the renderer
// fits its shadow map to the receivers, and a huge receiver would blur every shadow.
GameObject* MakeGround() {
    auto material = std::make_shared<Material>("Ground");
    material->color = Color(0.66f, 0.68f, 0.62f, 1.0f);
    constexpr float kNear = 40.0f, kTile = 160.0f;
    constexpr int kTiles = 10;  // per side of the centre
    MeshDraft nearDraft =
        MeshDraft::Quad({-kNear, -0.03f, -kNear}, {2 * kNear, 0.0f, 0.0f}, {0.0f, 0.0f, 2 * kNear});
    MeshDraft farDraft;
    for (int i = -kTiles; i < kTiles; ++i)
        for (int j = -kTiles; j < kTiles; ++j) {
            // Tiles stay small enough to be drawn exactly; the centre one leaves room for the
            // near ground.
            const float x0 = static_cast<float>(i) * kTile, z0 = static_cast<float>(j) * kTile;
            if (x0 < kNear && x0 + kTile > -kNear && z0 < kNear && z0 + kTile > -kNear) {
                // Cut around the near square: up to four strips of this tile.
                const float xs[4] = {x0, std::max(x0, -kNear), std::min(x0 + kTile, kNear),
                                     x0 + kTile};
                const float zs[4] = {z0, std::max(z0, -kNear), std::min(z0 + kTile, kNear),
                                     z0 + kTile};
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b) {
                        if (a == 1 && b == 1) continue;
                        if (xs[a + 1] <= xs[a] || zs[b + 1] <= zs[b]) continue;
                        farDraft.Add(MeshDraft::Quad({xs[a], -0.03f, zs[b]},
                                                     {xs[a + 1] - xs[a], 0.0f, 0.0f},
                                                     {0.0f, 0.0f, zs[b + 1] - zs[b]}));
                    }
                continue;
            }
            farDraft.Add(
                MeshDraft::Quad({x0, -0.03f, z0}, {kTile, 0.0f, 0.0f}, {0.0f, 0.0f, kTile}));
        }
    GameObject* ground = GameObject::Create("Ground");
    for (auto [name, draft, shadows] :
         {std::tuple("Near", &nearDraft, true), std::tuple("Far", &farDraft, false)}) {
        GameObject* go = GameObject::Create(name, ground->transform());
        go->AddComponent<MeshFilter>()->SetMesh(engine::ToMesh(*draft));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = shadows;
    }
    return ground;
}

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
        t.focusMargin = 1.25f;
    });

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(48.0f, 58.0f, 0.0f));
    sun->AddComponent<Light>([](Light& l) {
        l.color = Color(1.0f, 0.97f, 0.90f, 1.0f);
        l.intensity = 1.05f;
        l.shadows = LightShadows::Soft;
        l.shadowStrength = 0.55f;
    });

    MakeGround();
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
    canvasGo->AddComponent<ui::CanvasScaler>([](ui::CanvasScaler& s) {
        s.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {1280.0f, 800.0f};
        s.matchWidthOrHeight = 0.5f;
    });
    Transform* root = canvasGo->transform();

    GameObject* shadow = Place("TopBarShadow", root, {0.5f, 1.0f}, {0.5f, 1.0f},
                               {0.0f, -kBarHeight + 10.0f}, {0.0f, 22.0f});
    auto* srt = shadow->GetComponent<ui::RectTransform>();
    srt->anchorMin = {0.0f, 1.0f};
    srt->anchorMax = {1.0f, 1.0f};
    shadow->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kShadowSprite;
        i.color = Color(0.0f, 0.0f, 0.0f, 0.12f);
        i.raycastTarget = false;
    });

    GameObject* bar =
        Place("TopBar", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kBarHeight});
    auto* brt = bar->GetComponent<ui::RectTransform>();
    brt->anchorMin = {0.0f, 1.0f};
    brt->anchorMax = {1.0f, 1.0f};
    bar->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(1.0f, 1.0f, 1.0f, 0.96f); });

    GameObject* title = Place("Title", bar->transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {28.0f, 0.0f},
                              {120.0f, 48.0f});
    Label(title, "Vexlo", 32, kAccent, ui::TextAnchor::MiddleLeft, true);
    GameObject* subtitle = Place("Subtitle", bar->transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                 {150.0f, -1.0f}, {320.0f, 40.0f});
    Label(subtitle, planName, 20, kMuted, ui::TextAnchor::MiddleLeft);

    auto* controls = bar->AddComponent<ViewerControls>();
    controls->camera = camera;
    controls->reset =
        MakeButton(bar->transform(), "ResetCameraButton", "Reset camera", 24.0f, 176.0f);
    controls->view3d = MakeButton(bar->transform(), "3DViewButton", "3D view", 224.0f, 136.0f);
    controls->topView = MakeButton(bar->transform(), "TopViewButton", "Top view", 368.0f, 136.0f);

    GameObject* hint =
        Place("GestureHint", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {560.0f, 44.0f});
    hint->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kCircleSprite;
        i.color = Color(0.08f, 0.11f, 0.17f, 0.62f);
        i.raycastTarget = false;
    });
    controls->hint =
        Label(hint, k3dHint, 16, Color(1.0f, 1.0f, 1.0f, 0.95f), ui::TextAnchor::MiddleCenter);
}

}  // namespace

ViewerObjects BuildViewerScene(const Corvane::Designer::DataModel::FloorMapV2* plan,
                               const std::string& planName) {
    ViewerObjects out;
    out.camera = MakeWorld();
    if (plan) out.building = ShowPlan(*plan, out.camera);
    MakeInterface(out.camera, planName);
    return out;
}

}  // namespace Tovrin
