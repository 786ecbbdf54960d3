/*
 * Builds the project browser's interface from nested objects and wires it to UISaving, which
 * drives the browser, and UISavingItem, which drives one row. Small helpers make placed boxes,
 * layout groups, labels, chips and text fields; larger ones combine them into the name area, the
 * open project's row, the saved pill, the list and the sliding panel. The larger helpers store the
 * parts they make in the fields of the browser or row passed in, so that component has to exist
 * before they run. The same helpers serve both the sliding panel and the full page, with a
 * different hint and without "New project" on the page.
 */
#include "app/ProjectTemplates.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "app/ViewerLook.h"
#include "app/WidthWithinParent.h"
#include "app/WrapRow.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/projects/UISaving.h"
#include "ui/projects/UISavingItem.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using namespace Tovrin::viewer;
using Corvane::Designer::UI::UISaving;
using Corvane::Designer::UI::UISavingItem;

// Wide enough for a row's five chips beside its picture, narrow enough for a portrait phone.
constexpr float kPanelWidth = 700.0f;
// A fingertip's target, in pixels on a portrait phone too (the canvas scales it by about 0.95).
constexpr float kTarget = 52.0f;
// Side of the square thumbnail. The name area and the chips beside it are 52 + 8 + 52 = 112 high,
// so on a wide row they set the card's height, not the picture.
constexpr float kPicture = 100.0f;
constexpr int kText = 19;
const Color kCard{0.96f, 0.97f, 0.99f, 1.0f};
const Color kDanger{0.78f, 0.20f, 0.18f, 1.0f};
const Color kField{1.0f, 1.0f, 1.0f, 1.0f};
const Color kFieldEdge{0.84f, 0.87f, 0.92f, 1.0f};
// Fully transparent, for images that are there only to catch the pointer.
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Both anchors get the same point, so `size` is the object's real size. A caller that then moves
// anchorMax to stretch an axis turns that axis of `size` into a difference from the parent's,
// which is why the panel and the page column pass a height of 0 to fill it.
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

// The group sets its children's width and height from what they prefer. A column also stretches
// them to its full width; in a row the spare width goes only to children that ask for it with a
// flexible width.
template <class Group = ui::HorizontalLayoutGroup>
Group* Arrange(GameObject* go, float spacing, ui::RectOffset padding = {},
               ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
    return go->AddComponent<Group>([&](Group& g) {
        g.spacing = spacing;
        g.padding = padding;
        g.childAlignment = align;
        g.childControlWidth = g.childControlHeight = true;
        g.childForceExpandWidth = std::is_same_v<Group, ui::VerticalLayoutGroup>;
    });
}

// A width or height of -1 states no preference and leaves that side to the object's own content,
// while 0 is a real preference for nothing, used with a flexible share to take only what is left
// over.
ui::LayoutElement* Size(GameObject* go, float width, float height, float flexibleWidth = 0.0f,
                        float flexibleHeight = 0.0f) {
    return go->AddComponent<ui::LayoutElement>([&](ui::LayoutElement& e) {
        e.preferredWidth = width;
        e.preferredHeight = height;
        e.flexibleWidth = flexibleWidth;
        e.flexibleHeight = flexibleHeight;
    });
}

// The text takes no pointer hits, so a press on a label reaches the chip, field or row beneath it.
ui::Text* Label(Transform* parent, const std::string& name, const std::string& text, int size,
                Color color, ui::TextAnchor align = ui::TextAnchor::MiddleLeft, bool bold = false) {
    GameObject* go = ui::CreateUIObject(name, parent);
    return go->AddComponent<ui::Text>([&](ui::Text& t) {
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        t.raycastTarget = false;
        if (bold) t.fontStyle = ui::Text::FontStyle::Bold;
    });
}

// Takes all the spare width of a row and so pushes what comes after it to the right end.
void Spacer(Transform* parent) {
    Size(ui::CreateUIObject("Spacer", parent), 0.0f, 0.0f, 1.0f);
}

// A rounded chip with a bold label, as wide as the label with `inset` on both sides.
ui::Button* Chip(Transform* parent, const std::string& name, const std::string& text,
                 Color fill = kChip, Color ink = kInk, float inset = 24.0f, int fontSize = kText) {
    GameObject* go = ui::CreateUIObject(name, parent);
    go->AddComponent<ui::Image>([&](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = fill;
    });
    // The insets become the group's side padding, and the label is stretched to the chip's full
    // height so that its text centres vertically.
    Arrange(go, 0.0f, {inset, inset, 0.0f, 0.0f}, ui::TextAnchor::MiddleCenter)
        ->childForceExpandHeight = true;
    // Only the height is fixed; the width comes from the label and the padding. Words measuring 52
    // give a label of ceil(57.2) + 4 = 62, so the chip is 62 + 2 * 24 = 110 wide, or 82 with the
    // rows' inset of 10.
    Size(go, -1.0f, kTarget);
    ui::Text* label =
        Label(go->transform(), "Text", text, fontSize, ink, ui::TextAnchor::MiddleCenter, true);
    // A little wider than the words: at exactly their width the last letter may wrap.
    Size(label->gameObject(),
         std::ceil(ui::TextMetrics::Width(text, static_cast<float>(fontSize), true) * 1.1f) + 4.0f,
         -1.0f);
    // Comes without a handler: the caller adds one or hands the button to the browser or row
    // component.
    return go->AddComponent<ui::Button>();
}

// A one-line text field on white inside a light edge, its text and placeholder inset.
ui::InputField* Field(Transform* parent, const std::string& name, const std::string& placeholder) {
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* edge = go->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = kFieldEdge;
    });
    // Smaller than the edge image by 2 on every side, so that a rim of the edge colour stays
    // visible around it. It is made before the texts because later siblings draw on top.
    GameObject* fill = ui::CreateUIObject("Fill", go->transform());
    auto* fillRt = fill->GetComponent<ui::RectTransform>();
    fillRt->StretchToParent();
    fillRt->SetOffsetMin({2.0f, 2.0f});
    fillRt->SetOffsetMax({-2.0f, -2.0f});
    fill->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = kField;
        // Presses go through to the edge image, which is the field's target graphic.
        i.raycastTarget = false;
    });
    // Keeps 16 free at the left and right; the upper offset is negative because it is measured
    // inwards from the top right corner.
    auto inset = [](ui::Text* t) {
        auto* r = t->GetComponent<ui::RectTransform>();
        r->StretchToParent();
        r->SetOffsetMin({16.0f, 0.0f});
        r->SetOffsetMax({-16.0f, 0.0f});
        return t;
    };
    ui::Text* text = inset(Label(go->transform(), "Text", "", kText, kInk));
    ui::Text* hint = inset(Label(go->transform(), "Placeholder", placeholder, kText, kMuted));
    return go->AddComponent<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = text;
        f.placeholder = hint;
        f.targetGraphic = edge;
        // Holds for every field made here: the project name, the new name and the search.
        f.characterLimit = 60;
    });
}

GameObject* StretchedPart(const std::string& name, Transform* parent) {
    GameObject* go = ui::CreateUIObject(name, parent);
    go->GetComponent<ui::RectTransform>()->StretchToParent();
    return go;
}

// The name, with the rename field and its "OK" laid over it while renaming.
void MakeNameArea(Transform* details, UISavingItem& row) {
    GameObject* area = ui::CreateUIObject("NameArea", details);
    // No width of its own: the chips below decide the row's, and it takes what the row has. Its
    // current width would keep the row as wide as it first was.
    Size(area, 0.0f, kTarget, 1.0f);
    // The name, the rename field and "OK" share one area without a layout group, so each is
    // positioned by hand. The row gets a reference to all three.
    ui::Text* name =
        Label(area->transform(), "NameText", "", 21, kInk, ui::TextAnchor::MiddleLeft, true);
    name->GetComponent<ui::RectTransform>()->StretchToParent();
    row.nameText = name;
    ui::InputField* input = Field(area->transform(), "NameInput", "New name");
    auto* inputRt = input->GetComponent<ui::RectTransform>();
    inputRt->StretchToParent();
    // Leaves room at the right for the 80 wide "OK" and a gap of 8: in an area 400 wide the field
    // ends at 312 and the chip runs from 320 to 400. Change these numbers together with the chip's
    // width below.
    inputRt->SetOffsetMax({-(80.0f + 8.0f), 0.0f});
    row.nameInput = input;
    ui::Button* ok = Chip(area->transform(), "RenameOk", "OK", kAccent, Color::white());
    auto* okRt = ok->GetComponent<ui::RectTransform>();
    // Anchored and pivoted at the middle of the right edge, so position zero puts the chip flush
    // with the area's end.
    okRt->anchorMin = okRt->anchorMax = okRt->pivot = {1.0f, 0.5f};
    okRt->anchoredPosition = {0.0f, 0.0f};
    // Set by hand, since no layout group here reads the chip's preferred size.
    okRt->sizeDelta = {80.0f, kTarget};
    row.validBtn = ok;
}

// The open project: its name field, "Save" and, when asked, "New project". Returns the row.
GameObject* MakeCurrentProject(Transform* panel, UISaving& browser, bool withNewProject = true) {
    Label(panel, "CurrentLabel", "This project", 16, kMuted);
    GameObject* row = ui::CreateUIObject("CurrentProject", panel);
    Arrange(row, 10.0f);
    ui::InputField* name = Field(row->transform(), "SaveName", "Name this project");
    // Prefers 120 but takes the spare width, so the field grows or shrinks with the row while the
    // chips keep the width of their words.
    Size(name->gameObject(), 120.0f, kTarget, 1.0f);
    browser.saveNameInputField = name;
    ui::Button* save = Chip(row->transform(), "SaveButton", "Save", kAccent, Color::white());
    browser.saveButton = save;
    // The page leaves the chip out, as FillProjectsPage passes false.
    if (!withNewProject) return row;
    ui::Button* create = Chip(row->transform(), "NewProjectButton", "New project");
    // The handler keeps a Ref and tests it before use instead of relying on the reference passed
    // in, which must not be captured.
    create->onClick.Add(
        [b = Ref<UISaving>(&browser)] {
            if (b) b->SaveAndCreateNewLevel(true);
        },
        &browser);
    return row;
}

// The "Saved" pill: above the panel's top edge until a save drops it into view.
void MakeSavedFeedback(Transform* panel, UISaving& browser) {
    // Anchored at the panel's top centre with its pivot at its own bottom centre: at position zero
    // its lower edge lies on the panel's upper edge, and the whole pill is outside.
    GameObject* pill =
        Place("SavedFeedback", panel, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {140.0f, 40.0f});
    // Without this the panel's column would place the pill as its first row and push the header
    // down.
    Size(pill, -1.0f, -1.0f)->ignoreLayout = true;
    pill->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kCircleSprite;
        i.color = Color(0.16f, 0.62f, 0.34f, 1.0f);
        i.raycastTarget = false;
    });
    Label(pill->transform(), "Text", "Saved", 18, Color::white(), ui::TextAnchor::MiddleCenter,
          true)
        ->GetComponent<ui::RectTransform>()
        ->StretchToParent();
    browser.savingFeedback = pill;
}

// Adds its parts straight to the panel's or page's column, so they appear in the order they are
// made here. The browser gets the search field, the row container and the two parts to show with
// and without projects.
void MakeList(Transform* panel, UISaving& browser,
              const char* hint = "Name your plan above and press Save.") {
    Label(panel, "ListLabel", "Saved projects", 16, kMuted);
    ui::InputField* filter = Field(panel, "FilterInput", "Search projects");
    Size(filter->gameObject(), -1.0f, kTarget);
    browser.filterInputField = filter;

    GameObject* view = ui::CreateUIObject("ProjectList", panel);
    // Prefers no height and takes what the column has left, so a long list scrolls instead of
    // stretching the panel.
    Size(view, -1.0f, 0.0f, 0.0f, 1.0f);
    // Cuts off the rows that are scrolled beyond the view.
    view->AddComponent<ui::RectMask2D>();
    // Catches drags between the rows, so that the whole list scrolls.
    view->AddComponent<ui::Image>([](ui::Image& i) { i.color = kClear; });
    GameObject* content = ui::CreateUIObject("Container", view->transform());
    auto* contentRect = content->GetComponent<ui::RectTransform>();
    // Spans the view's width and hangs from its top edge; with the pivot at the top as well, added
    // rows make it grow downwards and the first row stays in place.
    contentRect->anchorMin = {0.0f, 1.0f};
    contentRect->anchorMax = {1.0f, 1.0f};
    contentRect->pivot = {0.5f, 1.0f};
    contentRect->sizeDelta = {0.0f, 0.0f};
    Arrange<ui::VerticalLayoutGroup>(content, 10.0f, {0.0f, 0.0f, 0.0f, 8.0f},
                                     ui::TextAnchor::UpperLeft);
    // Gives the container the height of its rows, which is what the scrolling works from: three
    // wide rows of 132 make 3 * 132 + 2 * 10 + 8 = 424.
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    view->AddComponent<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = contentRect;
        s.horizontal = false;
        s.scrollSensitivity = 40.0f;
    });
    // The container, not the view, is what the browser gets for its rows, since only its children
    // are stacked and scrolled.
    browser.containerRect = contentRect;
    browser.WhenAtLestOneProject = view;

    GameObject* none = ui::CreateUIObject("NoProjects", panel);
    // Claims the same leftover height as the list; with both active they would split it between
    // them.
    Size(none, -1.0f, 0.0f, 0.0f, 1.0f);
    Arrange<ui::VerticalLayoutGroup>(none, 6.0f, {0.0f, 0.0f, 24.0f, 0.0f},
                                     ui::TextAnchor::UpperCenter);
    Label(none->transform(), "NoProjectsTitle", "No saved projects yet", 22, kInk,
          ui::TextAnchor::MiddleCenter, true);
    Label(none->transform(), "NoProjectsHint", hint, 17, kMuted, ui::TextAnchor::MiddleCenter);
    // Hidden at first, while the list starts active.
    none->SetActive(false);
    browser.WhenNoProjectThere = none;
}

// Builds the panel with its UISaving. The component comes before the pill, the name field and the
// list, because those helpers fill in its fields. `open` and `background` are made by the caller
// and lie outside the panel.
GameObject* MakePanel(Transform* root, ui::Button* open, ui::Button* background) {
    GameObject* panel = Place("ProjectsPanel", root, {0.0f, 0.0f}, {0.5f, 0.5f},
                              {-kPanelWidth * 0.5f, 0.0f}, {kPanelWidth, 0.0f});
    // Stretches the panel from the bottom to the top of its parent, against the left edge.
    panel->GetComponent<ui::RectTransform>()->anchorMax = {0.0f, 1.0f};
    panel->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color::white(); });
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    Arrange<ui::VerticalLayoutGroup>(panel, 12.0f, {24.0f, 24.0f, 20.0f, 20.0f},
                                     ui::TextAnchor::UpperLeft);

    GameObject* header = ui::CreateUIObject("Header", panel->transform());
    Arrange(header, 16.0f);
    Label(header->transform(), "Title", "Projects", 30, kAccent, ui::TextAnchor::MiddleLeft, true);
    Spacer(header->transform());
    ui::Button* close = Chip(header->transform(), "CloseProjectsButton", "Close");

    auto* browser = panel->AddComponent<UISaving>([&](UISaving& b) {
        b.bgButton = background;
        b.openButton = open;
        b.canvasGroup = group;
        b.itemPrefab = ProjectRowTemplate();
        // The x values are those of the panel's centre, measured from the parent's left edge.
        // Open, 350 makes it cover 0 to 700; closed, -374 makes it cover -724 to -24.
        b.openX = kPanelWidth * 0.5f;
        // Out of sight with its shadow side.
        b.closedX = -kPanelWidth * 0.5f - 24.0f;
        b.openingMove.halfLife = 0.06f;
        b.openingMove.distanceFromTargetToComplete = 0.01f;
        b.createAction = UISaving::StartAction::CreateNew;
    });
    // The pill is left out of the column, but the other two must keep this order: the open
    // project's row goes under the header and the list takes the height that remains.
    MakeSavedFeedback(panel->transform(), *browser);
    MakeCurrentProject(panel->transform(), *browser);
    MakeList(panel->transform(), *browser);

    const Ref<UISaving> self(browser);
    open->onClick.Add(
        [self] {
            if (self) self->Open(self->isOpen);
        },
        browser);
    // The chip and the background close the panel in the same way, and a press while it is not
    // open does nothing.
    for (ui::Button* closer : {close, background})
        closer->onClick.Add(
            [self] {
                if (self && self->isOpen) self->Close();
            },
            browser);
    return panel;
}

}  // namespace

// The chip has no handler yet; for the browser's own, MakePanel adds the one that opens the panel.
ui::Button* ProjectsChip(Transform* parent) {
    return Chip(parent, "ProjectsButton", "Projects");
}

// Sets only the fields for the name, "Save", the search and the list. What MakePanel also sets,
// such as the row template, the canvas group and the open and closed positions, stays as the
// caller left it.
GameObject* FillProjectsPage(Transform* page, UISaving& browser) {
    GameObject* column = Place("ProjectsColumn", page, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                               {kPanelWidth, 0.0f});
    auto* rt = column->GetComponent<ui::RectTransform>();
    // Full height and centred, with the panel's width.
    rt->anchorMax = {0.5f, 1.0f};
    column->AddComponent<WidthWithinParent>();
    Arrange<ui::VerticalLayoutGroup>(column, 12.0f, {0.0f, 0.0f, 20.0f, 0.0f},
                                     ui::TextAnchor::UpperLeft);
    // The label and the name row get a parent of their own, so the caller can show or hide both at
    // once and the list below moves up into the space.
    GameObject* current = ui::CreateUIObject("CurrentProjectArea", column->transform());
    Arrange<ui::VerticalLayoutGroup>(current, 12.0f, {}, ui::TextAnchor::UpperLeft);
    MakeCurrentProject(current->transform(), browser, false);
    MakeList(column->transform(), browser, "Start one with \"New project\" or a sample home.");
    return current;
}

// The function in the template builds a whole row under the parent it is given, so every row has
// its own parts and handlers.
engine::Template ProjectRowTemplate() {
    return {"ProjectRow", [](Transform* parent) {
                GameObject* root = ui::CreateUIObject("ProjectRow", parent);
                root->AddComponent<ui::Image>([](ui::Image& i) {
                    i.sprite = ui::UiDrawer::kRoundedSprite;
                    i.color = kCard;
                });
                // The picture with the name and chips beside it; on a phone the chips go under
                // both, where they have the card's width.
                Arrange<ui::VerticalLayoutGroup>(root, 8.0f, {10.0f, 10.0f, 10.0f, 10.0f},
                                                 ui::TextAnchor::UpperLeft);
                // Added before the parts, which are stored in its fields as they are made.
                auto* row = root->AddComponent<UISavingItem>();
                // A tap anywhere on the row but its chips opens the project.
                root->AddComponent<ui::Button>()->onClick.Add(row, &UISavingItem::OnClickButton);
                GameObject* top = ui::CreateUIObject("Top", root->transform());
                Arrange(top, 14.0f);

                GameObject* picture = ui::CreateUIObject("Thumbnail", top->transform());
                Size(picture, kPicture, kPicture);
                // Lets a tap on the picture through to the card's button.
                row->image2 = picture->AddComponent<ui::RawImage>(
                    [](ui::RawImage& r) { r.raycastTarget = false; });

                GameObject* details = ui::CreateUIObject("Details", top->transform());
                // Takes the width the picture leaves, which the name area then fills.
                Size(details, -1.0f, -1.0f, 1.0f);
                Arrange<ui::VerticalLayoutGroup>(details, 8.0f);
                MakeNameArea(details->transform(), *row);

                GameObject* buttons = ui::CreateUIObject("Buttons", details->transform());
                Arrange(buttons, 6.0f);
                buttons->AddComponent<WrapRow>([&](WrapRow& w) {
                    w.bounds = root->GetComponent<ui::RectTransform>();
                    // Matches the card's padding on each side.
                    w.inset = 10.0f;
                    w.narrowParent = root->transform();
                });
                Transform* b = buttons->transform();
                // Tighter than the usual 24, so that five chips fit beside the picture. In the
                // panel a card is 652 wide; less its padding, the picture and the gap, 518 remain.
                // Four gaps of 6 and ten insets of 10 leave 394 for the words, where insets of 24
                // would leave only 254.
                constexpr float kInset = 10.0f;
                // The chips get no handlers here, only their places in the row component.
                row->openBtn = Chip(b, "Open", "Open", kAccent, Color::white(), kInset, kText);
                row->editBtn = Chip(b, "Rename", "Rename", kField, kInk, kInset, kText);
                row->duplicateBtn = Chip(b, "Duplicate", "Duplicate", kField, kInk, kInset, kText);
                row->shareBtn = Chip(b, "Share", "Share", kField, kInk, kInset, kText);
                row->delBtn = Chip(b, "Delete", "Delete", kField, kDanger, kInset, kText);
                return root;
            }};
}

// The order of the parts matters, as later siblings lie on top: the background covers the
// "Projects" chip, and the panel covers the background and so keeps its own presses.
engine::Template ProjectBrowserTemplate() {
    return {"ProjectBrowser", [](Transform* parent) {
                GameObject* root = ui::CreateUIObject("ProjectBrowser", parent);
                root->GetComponent<ui::RectTransform>()->StretchToParent();
                ui::Button* open = ProjectsChip(root->transform());
                auto* openRt = open->GetComponent<ui::RectTransform>();
                // With anchors and pivot all at the bottom left, the position is the distance
                // between the two corners: 24 from the left and 24 + 2 * 60 = 144 from the bottom.
                openRt->anchorMin = openRt->anchorMax = openRt->pivot = {0.0f, 0.0f};
                // Above the settings and floors chips that sit in the corner, 48 high each.
                openRt->anchoredPosition = {24.0f, 24.0f + 2.0f * (48.0f + 12.0f)};
                // The root has no layout group to size the chip, so it is given its preferred size
                // once, after its label is in place.
                openRt->sizeDelta = ui::LayoutGroup::PreferredSizeOf(openRt);

                GameObject* bg = StretchedPart("ProjectsBackground", root->transform());
                // Invisible, but it takes the presses that miss the panel.
                bg->AddComponent<ui::Image>([](ui::Image& i) { i.color = kClear; });
                auto* bgButton = bg->AddComponent<ui::Button>();
                // Inactive at first, or it would block everything beneath the closed browser.
                bg->SetActive(false);
                MakePanel(root->transform(), open, bgButton);
                return root;
            }};
}

// Needed only for lookups by path: the browser takes its row template directly from
// ProjectRowTemplate, not from the registered resource.
void RegisterProjectTemplates() {
    engine::Resources::RegisterTemplate("UI/ProjectBrowser", ProjectBrowserTemplate());
    engine::Resources::RegisterTemplate("UI/ProjectRow", ProjectRowTemplate());
}

}  // namespace Tovrin
