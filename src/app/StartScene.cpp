/*
 * Builds the start scene in code: an event system, a canvas with the project browser on a panel
 * that slides, and a second canvas above it for the dialogs. The order of the steps matters twice.
 * The browser comes first, then the StartScreen that points to it, then the top bar and the naming
 * dialog, which take that screen by reference, store their parts in its fields and call its
 * methods from their buttons. Within a canvas, later siblings also draw over earlier ones.
 */
#include "app/StartScene.h"

#include <string>

#include "app/CatalogTemplates.h"
#include "app/OptionMenuTemplate.h"
#include "app/ProjectTemplates.h"
#include "app/StartScreen.h"
#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "app/WidthWithinParent.h"
#include "app/WrapRow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/projects/ProjectPenalSelection.h"
#include "ui/projects/UISaving.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace Tovrin::viewer;
using Corvane::Designer::UI::UISaving;

// Above the editor that the start screen's browser loads beneath it.
constexpr int kStartCanvasOrder = 10;
// Used for the bar and for the top offset of the tabs, so that the pages begin exactly where the
// bar ends.
constexpr float kTopBarHeight = 76.0f;
// Beyond the left edge of the widest window.
constexpr float kClosedX = -4000.0f;

// Recolours a standard button, so that its size and padding match the plain ones beside it. It
// relies on MakeButton giving an Image on the button and a Text on it or below it.
ui::Button* AccentButton(Transform* parent, const std::string& name, const std::string& text) {
    ui::Button* b = MakeButton(parent, name, text);
    b->GetComponent<ui::Image>()->color = kAccent;
    b->GetComponentInChildren<ui::Text>()->color = Color::white();
    return b;
}

// The bar across the top: the app's name, "New project" and, over a project, "Close".
void MakeTopBar(Transform* panel, StartScreen& screen) {
    GameObject* bar = TopBand("TopBar", panel);
    bar->GetComponent<ui::RectTransform>()->sizeDelta = {0.0f, kTopBarHeight};
    bar->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(1.0f, 1.0f, 1.0f, 0.96f); });
    Arrange(bar, 16.0f, {28.0f, 24.0f, 14.0f, 14.0f});
    ui::Text* title =
        Label(bar->transform(), "Title", "Vexlo", 32, kAccent, ui::TextAnchor::MiddleLeft, true);
    // On a phone over a project the buttons need the whole bar.
    bar->AddComponent<WrapRow>([&](WrapRow& w) {
        w.overflow = WrapRow::Overflow::Drop;
        w.droppable = title->gameObject();
    });
    // Takes the width left over, which holds the title at the left end and the buttons at the
    // right.
    GameObject* spacer = ui::CreateUIObject("Spacer", bar->transform());
    spacer->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.preferredWidth = e.preferredHeight = 0.0f;
        e.flexibleWidth = 1.0f;
    });
    AccentButton(bar->transform(), "NewProjectButton", "New project")
        ->onClick.Add([&screen] { screen.ShowNewProject(); }, &screen);
    ui::Button* close = MakeButton(bar->transform(), "CloseStartButton", "Close");
    close->onClick.Add([&screen] { screen.Close(); }, &screen);
    screen.closeButton = close->gameObject();
}

// Makes the field with its text and its hint laid over the same rectangle, so that the hint stands
// where the typed name will appear. The rounded image is both the visible edge and the field's
// target graphic.
ui::InputField* MakeField(Transform* parent) {
    GameObject* go = ui::CreateUIObject("ProjectNameInput", parent);
    go->AddComponent<ui::LayoutElement>()->preferredHeight = 56.0f;
    auto* edge = go->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = kChip;
    });
    // Stretches a text over the field, then draws it in by 16 on both sides; the right offset is
    // negative because it is measured from the parent's right edge. A field 504 wide leaves 472
    // for the text. The text is returned so that the call can wrap Label.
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
    // Covers the whole canvas, so that a press beside the card lands on this image and not on the
    // screen beneath.
    GameObject* dim = ui::CreateUIObject("NewProjectDialog", canvas);
    dim->GetComponent<ui::RectTransform>()->StretchToParent();
    dim->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(0.0f, 0.0f, 0.0f, 0.45f); });
    // The height of 0 is a placeholder: the fitter below sets it from the card's contents, while
    // the width starts at 560.
    GameObject* card = Place("NewProjectCard", dim->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0.0f, 60.0f}, {560.0f, 0.0f});
    card->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = Color::white();
    });
    card->AddComponent<WidthWithinParent>();
    Arrange<ui::VerticalLayoutGroup>(card, 16.0f, {28.0f, 28.0f, 24.0f, 24.0f},
                                     ui::TextAnchor::UpperLeft)
        ->childForceExpandWidth = true;
    card->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    Label(card->transform(), "Title", "New project", 26, kInk, ui::TextAnchor::MiddleLeft, true);
    screen.nameField = MakeField(card->transform());
    GameObject* buttons = ui::CreateUIObject("Buttons", card->transform());
    Arrange(buttons, 12.0f, {}, ui::TextAnchor::MiddleRight);
    // On a narrow card the two buttons go one above the other, where the top bar would drop an
    // item; neither of these can be spared.
    buttons->AddComponent<WrapRow>()->overflow = WrapRow::Overflow::Stack;
    MakeButton(buttons->transform(), "CancelNewProject", "Cancel")
        ->onClick.Add([&screen] { screen.CloseNewProject(); }, &screen);
    AccentButton(buttons->transform(), "CreateProject", "Create")
        ->onClick.Add([&screen] { screen.CreateProject(); }, &screen);
    screen.nameDialog = dim;
}

// Makes a root canvas. The higher order is drawn on top, whatever the order of creation, and both
// canvases share the same scaling so that their sizes match.
Transform* MakeStartCanvas(const char* name, int order) {
    GameObject* canvasGo = ui::CreateUIObject(name);
    canvasGo->AddComponent<ui::Canvas>()->sortingOrder = order;
    AddScreenScaler(canvasGo, 1.0f);
    return canvasGo->transform();
}

}  // namespace

void BuildStartScene() {
    // Presses and typing reach the widgets through this object, so the scene needs one.
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    Transform* canvas = MakeStartCanvas("StartCanvas", kStartCanvasOrder);

    GameObject* panel = ui::CreateUIObject("StartPanel", canvas);
    panel->GetComponent<ui::RectTransform>()->StretchToParent();
    panel->AddComponent<ui::Image>([](ui::Image& i) { i.color = kSky; });
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    // The editor is the scene of build index 1, loaded beneath this one; every project, sample
    // and new project opens into it, and the panel slides away to show it.
    auto* browser = panel->AddComponent<UISaving>([&](UISaving& b) {
        b.secondSceneAlreadyOpen = false;
        b.startAction = UISaving::StartAction::OpenWizard;
        b.createAction = UISaving::StartAction::CreateNew;
        b.canvasGroup = group;
        b.itemPrefab = ProjectRowTemplate();
        // The open panel rests at 0 and the closed one 4000 to the left.
        b.openX = 0.0f;
        b.closedX = kClosedX;
        b.openingMove.halfLife = 0.05f;
        b.openingMove.distanceFromTargetToComplete = 0.01f;
    });
    // On an object of its own and not under the panel, so it does not move with the panel when
    // that slides away.
    auto* screen = GameObject::Create("StartScreen")->AddComponent<StartScreen>();
    screen->browser = browser;

    GameObject* tabs = Instantiate(StartTabsTemplate(), panel->transform());
    // Lowers the top edge of the tabs by 76, clear of the bar; negative is downwards here.
    tabs->GetComponent<ui::RectTransform>()->SetOffsetMax({0.0f, -kTopBarHeight});
    screen->tabs = tabs->GetComponent<ProjectPenalSelection>();
    // The path is followed child by child. If the page is not found, the screen's current project
    // is left as it was and the rest is still built.
    if (Transform* page = tabs->transform()->Find("Pages/ProjectsPage"))
        screen->currentProject = FillProjectsPage(page, *browser);
    // After the tabs, so that the bar is drawn over them.
    MakeTopBar(panel->transform(), *screen);

    // Over the panel, which raises itself among its siblings when it opens; the naming dialog
    // covers the wizard whose "New project" opens it.
    Transform* dialogs = MakeStartCanvas("StartDialogs", kStartCanvasOrder + 1);
    Instantiate(WizardPopupTemplate(), dialogs);
    MakeNameDialog(dialogs, *screen);
    // A project's options (rename, duplicate, share, delete) over its row.
    Instantiate(OptionMenuTemplate(), dialogs);
    UseOptionMenuForProjects();
    // The last child of the dialogs' canvas, so what is put in it shows above the wizard, the
    // naming dialog and the option menu. It has no image, and so adds nothing visible itself.
    ui::CreateUIObject("PopupsContainer", dialogs)
        ->GetComponent<ui::RectTransform>()
        ->StretchToParent();
}

}  // namespace Tovrin
