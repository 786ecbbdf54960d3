#include "app/StartScene.h"

#include <string>

#include "app/StartScreen.h"
#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/imgui/UiDrawer.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace Tovrin::viewer;

// Wide enough for a picture and a long name, narrow enough for a portrait phone.
constexpr float kColumnWidth = 680.0f;

Transform* MakeCanvas(const char* name) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<engine::Camera>([](engine::Camera& c) { c.backgroundColor = kSky; });
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvasGo = ui::CreateUIObject(name);
    canvasGo->AddComponent<ui::Canvas>();
    canvasGo->AddComponent<ui::CanvasScaler>([](ui::CanvasScaler& s) {
        s.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {1280.0f, 800.0f};
        s.matchWidthOrHeight = 0.5f;
    });
    return canvasGo->transform();
}

ui::Button* AccentButton(Transform* parent, const std::string& name, const std::string& text) {
    ui::Button* b = MakeButton(parent, name, text);
    b->GetComponent<ui::Image>()->color = kAccent;
    b->GetComponentInChildren<ui::Text>()->color = Color::white();
    return b;
}

// The column of both lists, scrolling under the top bar.
GameObject* MakeLists(Transform* canvas, StartScreen& screen) {
    GameObject* view =
        Place("StartLists", canvas, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {kColumnWidth, 0.0f});
    auto* viewRect = view->GetComponent<ui::RectTransform>();
    viewRect->anchorMax = {0.5f, 1.0f};
    viewRect->SetOffsetMax({kColumnWidth * 0.5f, -96.0f});
    view->AddComponent<ui::RectMask2D>();
    // Catches drags between the rows, so that the whole column scrolls.
    view->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(0.0f, 0.0f, 0.0f, 0.0f); });
    GameObject* content = ui::CreateUIObject("Content", view->transform());
    auto* contentRect = content->GetComponent<ui::RectTransform>();
    contentRect->anchorMin = {0.0f, 1.0f};
    contentRect->anchorMax = {1.0f, 1.0f};
    contentRect->pivot = {0.5f, 1.0f};
    contentRect->sizeDelta = {0.0f, 0.0f};
    Arrange<ui::VerticalLayoutGroup>(content, 12.0f, {0.0f, 0.0f, 8.0f, 24.0f},
                                     ui::TextAnchor::UpperLeft)
        ->childForceExpandWidth = true;
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    view->AddComponent<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = contentRect;
        s.horizontal = false;
        s.scrollSensitivity = 40.0f;
    });

    auto section = [&](const char* name, const char* title) {
        Label(content->transform(), std::string(name) + "Title", title, 24, kInk,
              ui::TextAnchor::MiddleLeft, true);
        GameObject* list = ui::CreateUIObject(name, content->transform());
        Arrange<ui::VerticalLayoutGroup>(list, 10.0f, {}, ui::TextAnchor::UpperLeft)
            ->childForceExpandWidth = true;
        return list;
    };
    screen.projectList = section("Projects", "My projects")->GetComponent<ui::RectTransform>();
    screen.noProjects = Label(content->transform(), "NoProjects",
                              "No projects yet: start one with \"New project\" or a sample.", 19,
                              kMuted, ui::TextAnchor::MiddleLeft)
                            ->gameObject();
    screen.sampleList = section("Samples", "Samples")->GetComponent<ui::RectTransform>();
    return view;
}

ui::InputField* MakeField(Transform* parent) {
    GameObject* go = ui::CreateUIObject("ProjectNameInput", parent);
    go->AddComponent<ui::LayoutElement>()->preferredHeight = 56.0f;
    auto* edge = go->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = kChip;
    });
    auto inset = [](ui::Text* t) {
        auto* r = t->GetComponent<ui::RectTransform>();
        r->StretchToParent();
        r->SetOffsetMin({16.0f, 0.0f});
        r->SetOffsetMax({-16.0f, 0.0f});
        return t;
    };
    ui::Text* text =
        inset(Label(go->transform(), "Text", "", 21, kInk, ui::TextAnchor::MiddleLeft));
    ui::Text* hint = inset(Label(go->transform(), "Placeholder", "Project name", 21, kMuted,
                                 ui::TextAnchor::MiddleLeft));
    return go->AddComponent<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = text;
        f.placeholder = hint;
        f.targetGraphic = edge;
        f.characterLimit = 60;
    });
}

// A dimmed screen with a card: the title, the name field, "Cancel" and "Create".
void MakeNameDialog(Transform* canvas, StartScreen& screen) {
    GameObject* dim = ui::CreateUIObject("NewProjectDialog", canvas);
    dim->GetComponent<ui::RectTransform>()->StretchToParent();
    dim->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(0.0f, 0.0f, 0.0f, 0.45f); });
    GameObject* card = Place("NewProjectCard", dim->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0.0f, 60.0f}, {560.0f, 0.0f});
    card->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = Color::white();
    });
    Arrange<ui::VerticalLayoutGroup>(card, 16.0f, {28.0f, 28.0f, 24.0f, 24.0f},
                                     ui::TextAnchor::UpperLeft)
        ->childForceExpandWidth = true;
    card->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    Label(card->transform(), "Title", "New project", 26, kInk, ui::TextAnchor::MiddleLeft, true);
    screen.nameField = MakeField(card->transform());
    GameObject* buttons = ui::CreateUIObject("Buttons", card->transform());
    Arrange(buttons, 12.0f, {}, ui::TextAnchor::MiddleRight);
    MakeButton(buttons->transform(), "CancelNewProject", "Cancel")
        ->onClick.Add([&screen] { screen.CloseNewProject(); }, &screen);
    AccentButton(buttons->transform(), "CreateProject", "Create")
        ->onClick.Add([&screen] { screen.CreateProject(); }, &screen);
    screen.nameDialog = dim;
}

}  // namespace

void BuildStartScene() {
    Transform* canvas = MakeCanvas("StartCanvas");
    auto* screen = GameObject::Create("StartScreen")->AddComponent<StartScreen>();
    MakeLists(canvas, *screen);

    GameObject* bar =
        Place("TopBar", canvas, {0.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 76.0f});
    bar->GetComponent<ui::RectTransform>()->anchorMax = {1.0f, 1.0f};
    bar->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(1.0f, 1.0f, 1.0f, 0.96f); });
    Arrange(bar, 16.0f, {28.0f, 24.0f, 14.0f, 14.0f});
    Label(bar->transform(), "Title", "Vexlo", 32, kAccent, ui::TextAnchor::MiddleLeft, true);
    GameObject* spacer = ui::CreateUIObject("Spacer", bar->transform());
    spacer->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.preferredWidth = e.preferredHeight = 0.0f;
        e.flexibleWidth = 1.0f;
    });
    AccentButton(bar->transform(), "NewProjectButton", "New project")
        ->onClick.Add([screen] { screen->ShowNewProject(); }, screen);

    MakeNameDialog(canvas, *screen);
    ui::CreateUIObject("PopupsContainer", canvas)
        ->GetComponent<ui::RectTransform>()
        ->StretchToParent();
}

}  // namespace Tovrin
