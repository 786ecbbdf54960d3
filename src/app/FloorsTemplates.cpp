/*
 * Builds the floors menu in code: a "Floors" chip, the preview controls and a side panel with a
 * scrolling list, plus the template of one list row and the building the storeys are read into.
 * Small helpers make the chips, rows and list; the two templates combine them and, once the parts
 * exist, hand the pointers to UIFloorsMenu or UIFloorItem, which hold the behaviour. Sizes come
 * mostly from layout elements and fitters, so parts outside a layout group have to be sized by
 * hand. RegisterFloorsTemplates makes the menu and the row available as resources.
 */
#include "app/FloorsTemplates.h"

#include <cmath>
#include <string>

#include "app/BuildingTemplates.h"
#include "app/EditorMaterials.h"
#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "app/WidthWithinParent.h"
#include "app/WrapRow.h"
#include "building/FloorController.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapReader.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/menus/UIFloorItem.h"
#include "ui/menus/UIFloorsMenu.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace Tovrin::viewer;
using Corvane::Designer::UIFloorItem;
using Corvane::Designer::UIFloorsMenu;

constexpr float kTarget = 52.0f;  // a fingertip, in pixels on a portrait phone too
constexpr float kPanelWidth = 480.0f;
constexpr float kThumbnail = 96.0f;
constexpr float kMargin = 24.0f;
const Color kCard{0.96f, 0.97f, 0.99f, 1.0f};
const Color kDanger{0.80f, 0.22f, 0.20f, 1.0f};

// Callers pass -1 for a dimension they leave open. A `flexibleWidth` above zero asks for a share
// of the width left over in the row.
ui::LayoutElement* Size(GameObject* go, float width, float height, float flexibleWidth = 0.0f) {
    return go->AddComponent<ui::LayoutElement>([&](ui::LayoutElement& e) {
        e.preferredWidth = width;
        e.preferredHeight = height;
        e.flexibleWidth = flexibleWidth;
    });
}

// A rounded chip as wide as its label with a little room, a finger's height.
ui::Button* Chip(Transform* parent, const std::string& name, const std::string& text,
                 Color fill = kChip, Color ink = kInk) {
    GameObject* go = ui::CreateUIObject(name, parent);
    go->AddComponent<ui::Image>([&](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = fill;
    });
    // The label is made before the chip is sized, because its text decides the width. It is then
    // stretched, so it follows the chip and not the other way round.
    ui::Text* label =
        Label(go->transform(), "Text", text, 18, ink, ui::TextAnchor::MiddleCenter, true);
    label->GetComponent<ui::RectTransform>()->StretchToParent();
    // Rounded up so that the text always fits: a label 50.3 wide gives 51 + 28 = 79, about 14 on
    // each side. The width is taken once, so changing the text later does not resize the chip.
    Size(go, std::ceil(label->preferredSize().x) + 28.0f, kTarget);
    return go->AddComponent<ui::Button>();
}

GameObject* Row(Transform* parent, const std::string& name, float spacing = 8.0f) {
    GameObject* row = ui::CreateUIObject(name, parent);
    Arrange(row, spacing);
    return row;
}

// An empty object that wants no width of its own but takes what is left over, pushing whatever
// follows it to the far end of the row.
void Spacer(Transform* parent) {
    Size(ui::CreateUIObject("Spacer", parent), 0.0f, 0.0f, 1.0f);
}

// A chip at the top left, `y` below the top edge.
ui::Button* CornerChip(Transform* parent, const std::string& name, const std::string& text,
                       float y) {
    ui::Button* b = Chip(parent, name, text);
    auto* rt = b->GetComponent<ui::RectTransform>();
    // Anchors and pivot are all the top left corner, so the position below is simply the gap to
    // that corner. It is negated in y because y grows upwards while the parameter counts
    // downwards.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 1.0f};
    rt->anchoredPosition = {kMargin, -y};
    // The chip's parent here has no layout group to apply its LayoutElement, so the preferred size
    // is copied over by hand. Without this the chip would keep the size it was created with.
    rt->sizeDelta = ui::LayoutGroup::PreferredSizeOf(rt);
    return b;
}

// The scrolling list; returns its content, the parent of the rows.
ui::RectTransform* MakeList(Transform* panel, ui::ScrollRect** scrollOut) {
    // Three levels: a view that clips and takes drags, the content that grows inside it, and the
    // rows that are added to the content later. The ScrollRect goes out through `scrollOut`,
    // because the menu needs both it and the content.
    GameObject* view = ui::CreateUIObject("FloorsList", panel);
    view->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
        // Prefers no height and takes all that the panel has left, so the view's size does not
        // depend on the number of rows and a long list scrolls instead of stretching the panel.
        e.flexibleHeight = 1.0f;
        e.preferredHeight = 0.0f;
    });
    // Cuts off the rows that are scrolled past the view's edges; otherwise they would be drawn
    // over the header and the buttons.
    view->AddComponent<ui::RectMask2D>();
    // Catches drags between the rows, so that the whole list scrolls.
    view->AddComponent<ui::Image>([](ui::Image& i) { i.color = {1, 1, 1, 0}; });
    GameObject* content = ui::CreateUIObject("Content", view->transform());
    auto* contentRect = content->GetComponent<ui::RectTransform>();
    // Spans the view's width and hangs from its top edge. With the pivot at the top too, added
    // rows make the content grow downwards while the first row stays where it is.
    contentRect->anchorMin = {0.0f, 1.0f};
    contentRect->anchorMax = {1.0f, 1.0f};
    contentRect->pivot = {0.5f, 1.0f};
    contentRect->sizeDelta = {0.0f, 0.0f};
    Arrange<ui::VerticalLayoutGroup>(content, 10.0f, {0.0f, 0.0f, 0.0f, 8.0f},
                                     ui::TextAnchor::UpperLeft)
        ->childForceExpandWidth = true;
    // Sets the content's height from its rows, replacing the zero given above. The scroll range
    // depends on this height, so without the fitter there would be nothing to scroll.
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    *scrollOut = view->AddComponent<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = contentRect;
        s.horizontal = false;
        s.scrollSensitivity = 40.0f;
    });
    return contentRect;
}

// "Exit preview", "Floor up" and "Floor down", stacked at the top left under the chip, over the
// name of the floor shown.
GameObject* MakePreviewControls(Transform* root, float y, ui::Button** exit, ui::Button** up,
                                ui::Button** down, ui::Text** floorName) {
    // Starts with no size; the fitter below sets it from the buttons and the name. Being fixed at
    // the top left, the column grows to the right and downwards.
    GameObject* column =
        Place("PreviewControls", root, {0.0f, 1.0f}, {0.0f, 1.0f}, {kMargin, -y}, {0.0f, 0.0f});
    Arrange<ui::VerticalLayoutGroup>(column, 8.0f, {}, ui::TextAnchor::UpperLeft);
    column->AddComponent<ui::ContentSizeFitter>([](ui::ContentSizeFitter& f) {
        f.horizontalFit = f.verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    });
    *exit = Chip(column->transform(), "ExitPreviewButton", "Exit preview", kAccent, Color::white());
    *up = Chip(column->transform(), "FloorUpButton", "Floor up");
    *down = Chip(column->transform(), "FloorDownButton", "Floor down");
    *floorName = Label(column->transform(), "PreviewFloorName", "", 20, kInk,
                       ui::TextAnchor::MiddleLeft, true);
    // The column is returned so that the menu can treat the controls as one object; the single
    // buttons and the name go out through the pointers, all of which must be non-null.
    return column;
}

}  // namespace

// One floor's card: the picture on the left, and beside it the name above two rows of buttons. The
// card itself does nothing; UIFloorItem, added at the end, gets the parts it works with.
engine::Template FloorRowTemplate() {
    return {"FloorRow", [](Transform* parent) {
                GameObject* card = ui::CreateUIObject("FloorRow", parent);
                card->AddComponent<ui::Image>([](ui::Image& i) {
                    i.sprite = ui::UiDrawer::kRoundedSprite;
                    i.color = kCard;
                });
                Arrange(card, 12.0f, {12.0f, 12.0f, 12.0f, 12.0f}, ui::TextAnchor::UpperLeft);

                // A frame that shows where the picture goes until the floor has one.
                GameObject* frame = ui::CreateUIObject("ThumbnailFrame", card->transform());
                // The frame has a fixed size and the picture inside is stretched to it, so the
                // card keeps its layout whether or not a picture has arrived.
                Size(frame, kThumbnail, kThumbnail);
                frame->AddComponent<ui::Image>([](ui::Image& i) {
                    i.sprite = ui::UiDrawer::kRoundedSprite;
                    i.color = kChip;
                    // Neither the frame nor the picture takes part in raycasts, so a touch on them
                    // reaches the card underneath.
                    i.raycastTarget = false;
                });
                GameObject* picture = ui::CreateUIObject("Thumbnail", frame->transform());
                picture->GetComponent<ui::RectTransform>()->StretchToParent();
                auto* thumbnail = picture->AddComponent<ui::RawImage>(
                    [](ui::RawImage& r) { r.raycastTarget = false; });

                GameObject* side = ui::CreateUIObject("Details", card->transform());
                Arrange<ui::VerticalLayoutGroup>(side, 8.0f, {}, ui::TextAnchor::UpperLeft);
                // Takes the width the picture leaves: in a card 440 wide, 440 - 24 padding - 96
                // picture - 12 spacing = 308. The height is left open and follows from the
                // contents.
                Size(side, 0.0f, -1.0f, 1.0f);
                ui::Text* name = Label(side->transform(), "FloorName", "Ground Floor", 20, kInk,
                                       ui::TextAnchor::MiddleLeft, true);
                // Only the height is fixed, so the buttons below stay in place whatever the name
                // is.
                Size(name->gameObject(), -1.0f, 28.0f);
                GameObject* actions = Row(side->transform(), "Actions");
                ui::Button* edit =
                    Chip(actions->transform(), "Edit", "Edit", kAccent, Color::white());
                ui::Button* copy = Chip(actions->transform(), "Copy", "Copy");
                ui::Button* del = Chip(actions->transform(), "Delete", "Delete", kChip, kDanger);
                // On a phone's narrow panel "Delete" goes to a row of its own.
                actions->AddComponent<WrapRow>();
                GameObject* order = Row(side->transform(), "Order");
                ui::Button* up = Chip(order->transform(), "Up", "Up");
                ui::Button* down = Chip(order->transform(), "Down", "Down");

                // Object names and field names differ: "Edit" is wired as `openBtn`, "Copy" as
                // `duplicateBtn` and "Delete" as `delBtn`. Keep both sides in step when renaming
                // or adding a button.
                card->AddComponent<UIFloorItem>([&](UIFloorItem& f) {
                    f.openBtn = edit;
                    f.duplicateBtn = copy;
                    f.delBtn = del;
                    f.upBtn = up;
                    f.downBtn = down;
                    f.nameText = name;
                    f.image2 = thumbnail;
                });
                return card;
            }};
}

// `topInset` is the height kept free for a top bar. It is captured by value, since the lambda runs
// later, and moves only the chip and the preview controls; the panel still uses the full height.
engine::Template FloorsMenuTemplate(float topInset) {
    return {"FloorsMenu", [topInset](Transform* parent) {
                GameObject* root = ui::CreateUIObject("FloorsMenu", parent);
                root->GetComponent<ui::RectTransform>()->StretchToParent();
                // Under the top bar, where the plan is free in both a landscape layout (menu on the
                // right) and a portrait one (menu at the bottom).
                const float chipY = topInset + 16.0f;
                ui::Button* open = CornerChip(root->transform(), "FloorsButton", "Floors", chipY);
                // Filled in by MakePreviewControls and passed on to the menu component further
                // down.
                ui::Button *exit = nullptr, *up = nullptr, *down = nullptr;
                ui::Text* floorName = nullptr;
                // Starts 12 below the chip: with no inset the chip covers 16 to 68 from the top
                // and the controls begin at 80.
                GameObject* previewUI = MakePreviewControls(
                    root->transform(), chipY + kTarget + 12.0f, &exit, &up, &down, &floorName);

                GameObject* bg = ui::CreateUIObject("FloorsBackground", root->transform());
                bg->GetComponent<ui::RectTransform>()->StretchToParent();
                // Invisible, but it gives the full-size button a surface to be tapped on. The
                // button goes to the menu as `bgButton`.
                bg->AddComponent<ui::Image>(
                    [](ui::Image& i) { i.color = Color(0.0f, 0.0f, 0.0f, 0.0f); });
                auto* bgButton = bg->AddComponent<ui::Button>();

                // Begins just outside the screen: centred on x = -240 from the left edge, a panel
                // 480 wide covers -480 to 0. The menu slides it in from there.
                GameObject* panel =
                    Place("FloorsPanel", root->transform(), {0.0f, 0.0f}, {0.5f, 0.5f},
                          {-kPanelWidth * 0.5f, 0.0f}, {kPanelWidth, 0.0f});
                // With the lower anchor at the bottom left and this one at the top left, the panel
                // stretches over the parent's full height, and its height of 0 means no difference
                // from that.
                panel->GetComponent<ui::RectTransform>()->anchorMax = {0.0f, 1.0f};
                // A phone's width at most, sliding in from the left edge all the same.
                panel->AddComponent<WidthWithinParent>([](WidthWithinParent& w) {
                    w.margin = 0.0f;
                    w.holdLeftEdge = true;
                });
                panel->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color::white(); });
                Arrange<ui::VerticalLayoutGroup>(panel, 12.0f, {20.0f, 20.0f, 24.0f, 20.0f},
                                                 ui::TextAnchor::UpperLeft)
                    ->childForceExpandWidth = true;

                GameObject* header = Row(panel->transform(), "Header", 16.0f);
                Label(header->transform(), "Title", "Building floors", 30, kAccent,
                      ui::TextAnchor::MiddleLeft, true);
                // Takes the free width between the title and "Close", which keeps the button at
                // the right end.
                Spacer(header->transform());
                ui::Button* close = Chip(header->transform(), "FloorsCloseButton", "Close");
                ui::Text* subtitle = Label(panel->transform(), "CurrentFloor", "", 18, kMuted,
                                           ui::TextAnchor::MiddleLeft);
                // The text is empty at first. The fixed height reserves its line, so nothing below
                // moves when the text is set.
                Size(subtitle->gameObject(), -1.0f, 24.0f);

                GameObject* actions = Row(panel->transform(), "FloorActions", 12.0f);
                ui::Button* add = Chip(actions->transform(), "AddFloorButton", "Add floor", kAccent,
                                       Color::white());
                ui::Button* preview = Chip(actions->transform(), "PreviewButton", "Preview");
                // The shown floor, or the whole building while it is previewed.
                ui::Button* exportButton = Chip(actions->transform(), "ExportButton", "Export");
                // Sends a request through the editor's events instead of calling the menu. The
                // handler captures nothing, so it does not depend on how long the menu lives.
                exportButton->onClick.Add([] {
                    Corvane::Events::GameEditorEvents::OnRequestButtonAction(
                        Corvane::Events::GameEditorEvents::Action::ExportFBX, true);
                });

                ui::ScrollRect* scroll = nullptr;
                // Returns the parent for the rows and sets `scroll`, so it has to run before the
                // menu component is set up below.
                ui::RectTransform* content = MakeList(panel->transform(), &scroll);

                // The component sits on the panel, not on the root this template returns, so code
                // that holds the root has to look for it among the children. It is added after
                // every part it points to has been created.
                auto* menu = panel->AddComponent<UIFloorsMenu>([&](UIFloorsMenu& m) {
                    // The row template is handed over directly, so the menu does not need
                    // "UI/FloorRow" to be registered. Replacing that resource would not change the
                    // rows made from this field.
                    m.uiItemPrefab = FloorRowTemplate();
                    m.scrollRect = scroll;
                    m.containerRect = content;
                    m.createBtn = add;
                    m.previewBuildingBtn = preview;
                    m.exitPreviewModeBtn = exit;
                    m.floorUpBtn = up;
                    m.floorDownBtn = down;
                    m.previewUI = previewUI;
                    m.subTitleTxt = subtitle;
                    m.previewFloorTxt = floorName;
                    m.openButton = open;
                    m.bgButton = bgButton;
                    m.openingMove.halfLife = 0.06f;
                    // The background stops catching taps as soon as it is out of sight.
                    m.openingMove.distanceFromTargetToComplete = 0.01f;
                    m.scrollMove.halfLife = 0.08f;
                    m.scrollMove.distanceFromTargetToComplete = 0.001f;
                });
                // Holds an engine::Ref and tests it before use, so a tap after the menu is gone
                // does nothing. The `isOpen` test likewise ignores a tap on a menu that is already
                // closed.
                close->onClick.Add(
                    [menuRef = engine::Ref<UIFloorsMenu>(menu)] {
                        if (menuRef && menuRef->isOpen) menuRef->Close();
                    },
                    menu);
                return root;
            }};
}

// Creates an object with the material component and the reader, and returns the reader. The
// materials' `root` is that same object, so it covers the storeys placed under it.
Corvane::Designer::FloorMapReader* CreateFinalBuilding(Transform* parent) {
    GameObject* go = GameObject::Create("FinalBuilding", parent);
    // The storeys look as the live building does.
    go->AddComponent<EditorMaterials>()->root = go;
    return go->AddComponent<Corvane::Designer::FloorMapReader>([](auto& r) {
        // The reader gets a template, not a finished container, so it can make one for each
        // storey. CreateFloorContainer returns a component, while a template has to return the
        // object that carries it.
        r.floorContainerPrefab = {
            "FloorContainer", [](Transform* p) {
                return CreateFloorContainer("FloorContainer", p, 0.0f)->gameObject();
            }};
    });
}

// The menu is registered with its default inset. Code that has a top bar of its own calls
// FloorsMenuTemplate with that bar's height instead of loading the resource.
void RegisterFloorsTemplates() {
    engine::Resources::RegisterTemplate("UI/FloorsMenu", FloorsMenuTemplate());
    engine::Resources::RegisterTemplate("UI/FloorRow", FloorRowTemplate());
}

}  // namespace Tovrin
