/*
 * Builds the plan editor's menu in code and packs each part as a Template, a name with a function
 * that makes a fresh object tree under a given parent. Small helpers make chips, toggles and
 * sliders; MenuEntryTemplate assembles them into one item's card, and FloorMapMenuTemplate makes
 * the panel, which pairs each create button with the entry template of its type. Inside a card, a
 * shared Folding record links the Draw and Glass events to the rows they show or hide. The
 * finished parts are handed as fields to the menu and entry components. RegisterMenuTemplates has
 * to run before a template can be found by its resource name.
 */
#include "app/MenuTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/FloorMapMenuPlacement.h"
#include "app/ViewerLook.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIButton.h"
#include "ui/menus/UIOpeningItem.h"
#include "ui/menus/UIRoomItem.h"

namespace Tovrin {

using namespace engine;
using namespace Tovrin::viewer;
using Corvane::Designer::MyMenuItem;
using Corvane::Designer::MyUIFloorMapMenu;
using Corvane::Designer::UIBaseItem;
using Corvane::Designer::DataModel::FloorMapItemType;

namespace {

const Color kPanel{1.0f, 1.0f, 1.0f, 0.96f};
const Color kCard{0.97f, 0.98f, 0.99f, 1.0f};
const Color kDanger{0.78f, 0.20f, 0.18f, 1.0f};
// Handed to each entry as its colorHidden.
const Color kHidden{0.78f, 0.80f, 0.84f, 1.0f};
constexpr float kPanelWidth = 380.0f;
// A fingertip, in pixels on a phone held upright too (an interface unit is about 0.95 px there).
constexpr float kChipHeight = 52.0f;
// Slider rows are lower than chips, since an opening's card can stack eight of them.
constexpr float kRowHeight = 34.0f;

// Adds a layout group that sets its children's width and height itself, so the sizes given through
// Size take effect. A vertical group also stretches its children to the full width; a horizontal
// one does not, so its children keep their preferred width and only those with a flexible width
// take up the rest.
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

// Sets the size a layout group should give the object. A flexibleWidth above zero claims a share
// of the width left over in a row; zero keeps the object at its preferred width.
ui::LayoutElement* Size(GameObject* go, float width, float height, float flexibleWidth = 0.0f) {
    return go->AddComponent<ui::LayoutElement>([&](ui::LayoutElement& e) {
        e.preferredWidth = width;
        e.preferredHeight = height;
        e.flexibleWidth = flexibleWidth;
    });
}

ui::Text* Label(Transform* parent, const std::string& name, const std::string& text, int size,
                Color color, ui::TextAnchor align = ui::TextAnchor::MiddleLeft, bool bold = false) {
    GameObject* go = ui::CreateUIObject(name, parent);
    return go->AddComponent<ui::Text>([&](ui::Text& t) {
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        // The text does not take presses, so they reach the chip or control it lies on.
        t.raycastTarget = false;
        if (bold) t.fontStyle = ui::Text::FontStyle::Bold;
    });
}

// The parts of one finished chip, so that a caller can hook up the button or recolour the image
// and text later.
struct Chip {
    ui::Button* button;
    ui::Image* image;
    ui::Text* text;
};

// A rounded chip with a bold label, as wide as the longer of its labels with room on both
// sides. Its size is fixed when it is made, so that a long list lays out quickly.
Chip MakeChip(Transform* parent, const std::string& name, const std::string& text,
              Color fill = kChip, Color ink = kInk, const std::string& otherText = "") {
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* image = go->AddComponent<ui::Image>([&](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = fill;
    });
    ui::Text* label =
        Label(go->transform(), "Text", text, 17, ink, ui::TextAnchor::MiddleCenter, true);
    label->GetComponent<ui::RectTransform>()->StretchToParent();
    // The one label is measured with each text in turn and then given the first text back, so the
    // chip starts out showing `text`.
    float width = label->preferredSize().x;
    if (!otherText.empty()) {
        label->text = otherText;
        width = std::max(width, label->preferredSize().x);
        label->text = text;
    }
    // Rounding up keeps the text from being squeezed by a fraction of a unit: a measured 61.2
    // gives 62 + 24 = 86, which is 12 on each side.
    Size(go, std::ceil(width) + 24.0f, kChipHeight);
    return {go->AddComponent<ui::Button>(), image, label};
}

// A chip that shows its on state in the accent colour, with an optional second label.
UIButton* MakeToggleChip(Transform* parent, const std::string& name, const std::string& offText,
                         const std::string& onText) {
    // The on label goes in as the second text, so the chip is already wide enough for both and its
    // row does not shift when the state changes. The chip starts in its off look, and from then on
    // the two events below repaint it.
    Chip chip = MakeChip(parent, name, offText, kChip, kInk, onText);
    auto* toggle = chip.button->gameObject()->AddComponent<UIButton>();
    Ref<ui::Image> image(chip.image);
    Ref<ui::Text> text(chip.text);
    toggle->OnEffectTrue.Add(
        [image, text, onText] {
            // The listeners hold Refs and test them, because the picture or the text may be gone
            // when the event comes.
            if (image) image->color = kAccent;
            if (text) {
                text->color = Color::white();
                text->text = onText;
            }
        },
        toggle);
    toggle->OnEffectOff.Add(
        [image, text, offText] {
            if (image) image->color = kChip;
            if (text) {
                text->color = kInk;
                text->text = offText;
            }
        },
        toggle);
    return toggle;
}

GameObject* Row(Transform* parent, const std::string& name, float spacing = 8.0f) {
    GameObject* row = ui::CreateUIObject(name, parent);
    Arrange(row, spacing);
    return row;
}

// An empty child that soaks up the spare width of a row and so pushes what follows to the right
// end, as it does for the Delete chip.
GameObject* Spacer(Transform* parent) {
    GameObject* go = ui::CreateUIObject("Spacer", parent);
    Size(go, 0.0f, 0.0f, 1.0f);
    return go;
}

// A part of a slider spanning its width, inset by half the handle so that the handle stays
// inside at both ends.
ui::RectTransform* SliderBand(GameObject* slider, const std::string& name, float height) {
    GameObject* go = ui::CreateUIObject(name, slider->transform());
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->anchorMin = {0.0f, 0.5f};
    rt->anchorMax = {1.0f, 0.5f};
    // The 24 units equal the handle's width set in MakeSlider, 12 for each end; change the two
    // together.
    rt->sizeDelta = {-24.0f, height};
    return rt;
}

// Filled in by position at the call sites, so the order of the fields matters. Setting `step`, for
// instance, means giving `whole` and `unit` first, as the frame slider does.
struct SliderSpec {
    const char* name;
    const char* label;
    float min, max, value;
    bool whole = false;
    const char* unit = " m";
    // What a drag moves the value by; values from plan files are kept as they are.
    float step = 0.05f;
};

// "Label  [----o---]  0.90 m": the value text follows the slider.
ui::Slider* MakeSlider(Transform* parent, const SliderSpec& s) {
    // The slider has to stay a direct child of this row: AddOpeningControls takes the slider's
    // parent as the row to show or hide.
    GameObject* row = Row(parent, std::string(s.name) + "Row", 10.0f);
    Size(Label(row->transform(), "Label", s.label, 16, kMuted)->gameObject(), 96.0f, kRowHeight);
    GameObject* go = ui::CreateUIObject(s.name, row->transform());
    Size(go, 120.0f, kRowHeight, 1.0f);
    ui::RectTransform* track = SliderBand(go, "Background", 8.0f);
    track->gameObject()->AddComponent<ui::Image>([](ui::Image& i) { i.color = kChip; });
    ui::RectTransform* fillArea = SliderBand(go, "Fill Area", 8.0f);
    GameObject* fill = ui::CreateUIObject("Fill", fillArea->transform());
    fill->AddComponent<ui::Image>([](ui::Image& i) { i.color = kAccent; });
    auto* fillRect = fill->GetComponent<ui::RectTransform>();
    // The fill starts with no width at the left end of its area and with the area's full height;
    // the slider gets it as its fillRect.
    fillRect->anchorMin = {0.0f, 0.0f};
    fillRect->anchorMax = {0.0f, 1.0f};
    fillRect->sizeDelta = {0.0f, 0.0f};
    ui::RectTransform* handleArea = SliderBand(go, "Handle Slide Area", 0.0f);
    GameObject* handle = ui::CreateUIObject("Handle", handleArea->transform());
    auto* handleImage = handle->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kCircleSprite;
        i.color = Color::white();
    });
    auto* handleRect = handle->GetComponent<ui::RectTransform>();
    handleRect->sizeDelta = {24.0f, 24.0f};
    ui::Text* value = Label(row->transform(), "Value", "", 16, kInk, ui::TextAnchor::MiddleRight);
    Size(value->gameObject(), 70.0f, kRowHeight);
    auto* slider = go->AddComponent<ui::Slider>([&](ui::Slider& sl) {
        sl.minValue = s.min;
        sl.maxValue = s.max;
        sl.wholeNumbers = s.whole;
        // Whole-number sliders get a step of zero, so that the 0.05 default of the spec does not
        // apply to them.
        sl.step = s.whole ? 0.0f : s.step;
        sl.fillRect = fillRect;
        sl.handleRect = handleRect;
        sl.targetGraphic = handleImage;
    });
    // The listener outlives this call and the spec `s`, so it captures its own copies of the unit
    // and the flag, and a Ref to the text.
    Ref<ui::Text> valueRef(value);
    const bool whole = s.whole;
    const std::string unit = s.unit;
    auto show = [valueRef, whole, unit](float v) {
        if (!valueRef) return;
        char buf[32];
        // Whole values are shown without the unit, so the columns and rows sliders need not clear
        // the default " m": 2 shows as "2", while 0.9 shows as "0.90 m".
        if (whole)
            std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
        else
            std::snprintf(buf, sizeof buf, "%.2f%s", v, unit.c_str());
        valueRef->text = buf;
    };
    slider->onValueChanged.Add(show, value);
    slider->SetValue(s.value);
    // Fills in the text even if setting the value raised no change event, which would leave it
    // empty. It reads the value back from the slider, so the text shows what the slider really
    // holds.
    show(slider->value());
    return slider;
}

ui::Toggle* MakeToggle(Transform* parent, const std::string& name, const std::string& label,
                       bool on) {
    GameObject* go = ui::CreateUIObject(name, parent);
    Arrange(go, 8.0f);
    GameObject* box = ui::CreateUIObject("Box", go->transform());
    Size(box, 28.0f, 28.0f);
    box->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = kChip;
    });
    GameObject* mark = ui::CreateUIObject("Checkmark", box->transform());
    mark->GetComponent<ui::RectTransform>()->StretchToParent();
    auto* markImage = mark->AddComponent<ui::Image>([](ui::Image& i) {
        i.color = kAccent;
        // The mark covers the whole box, so it must let presses through to the box behind it.
        i.raycastTarget = false;
    });
    Label(go->transform(), "Label", label, 16, kInk);
    auto* toggle = go->AddComponent<ui::Toggle>([&](ui::Toggle& t) {
        t.graphic = markImage;
        t.targetGraphic = box->GetComponent<ui::Image>();
    });
    // Set after the mark has been assigned as the toggle's graphic, so that the first state has
    // something to show itself on.
    toggle->SetIsOn(on);
    return toggle;
}

// What a new item of each opening type starts with; the ranges hold every value plan files
// carry.
struct OpeningLook {
    float width, height, ypos;
    bool hasWindow;
    float frame, paneH, paneV;
    int divH, divV;
    // Whether the card gets the glass and open toggles and the frame, pane and division sliders at
    // all. It is separate from hasWindow, which only says whether the glass starts switched on.
    bool windowControls;
};

OpeningLook LookOf(FloorMapItemType type) {
    switch (type) {
        case FloorMapItemType::Window:
            return {1.2f, 1.2f, 0.4f, true, 0.06f, 1.0f, 1.0f, 2, 2, true};
        case FloorMapItemType::Opening:
            return {1.6f, 2.1f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, 0, false};
        default:
            // A door starts without glass but has the window controls, so its frame and pane
            // sliders already hold usable values when Glass is switched on. Types that are not
            // openings would land here too, but AddOpeningControls is called for opening types
            // only.
            return {0.9f, 2.1f, 0.0f, false, 0.06f, 1.0f, 1.0f, 0, 0, true};
    }
}

// The rows that only a drawing entry shows, and those that also need glass.
struct Folding {
    std::vector<Ref<GameObject>> details, glass;
    bool drawing = true, hasGlass = false;
    void Apply() const {
        for (const Ref<GameObject>& row : details)
            if (row) row->SetActive(drawing);
        // Glass rows need both flags. Folding the card leaves hasGlass alone, so a card that
        // unfolds again brings back the same rows.
        for (const Ref<GameObject>& row : glass)
            if (row) row->SetActive(drawing && hasGlass);
    }
};

// Adds the sliders and toggles of an opening below the rows already on the card, stores them in
// the entry's fields and lists their rows in `fold`. It changes no visibility through `fold`
// itself; the caller runs Apply once everything is built.
void AddOpeningControls(UIBaseItem& e, Transform* card, FloorMapItemType type, Folding& fold) {
    const OpeningLook look = LookOf(type);
    auto row = [](ui::Slider* s) {
        return Ref<GameObject>(s->transform()->parent()->gameObject());
    };
    e.widthInput = MakeSlider(card, {"WidthSlider", "Width", 0.2f, 6.0f, look.width});
    e.heightInput = MakeSlider(card, {"HeightSlider", "Height", 0.2f, 4.0f, look.height});
    e.yposInput = MakeSlider(card, {"ElevationSlider", "Elevation", -2.0f, 2.0f, look.ypos});
    // Apply switches on every row listed in details while the item is drawn. That is why the
    // door's elevation row, switched off below, must stay out of the list: it would otherwise
    // reappear.
    fold.details.push_back(row(e.widthInput.get()));
    fold.details.push_back(row(e.heightInput.get()));
    // A door always stands on the floor: its elevation is carried but not offered.
    if (type == FloorMapItemType::Door)
        row(e.yposInput.get())->SetActive(false);
    else
        fold.details.push_back(row(e.yposInput.get()));
    // A plain opening ends here, so its toggles and its frame, pane and division fields are left
    // unset; whoever uses them has to check first, as MenuEntryTemplate does with hasWindowToggle.
    if (!look.windowControls) return;
    GameObject* flags = Row(card, "Flags", 24.0f);
    fold.details.emplace_back(flags);
    e.hasWindowToggle = MakeToggle(flags->transform(), "HasWindowToggle", "Glass", look.hasWindow);
    e.isOpenToggle = MakeToggle(flags->transform(), "IsOpenToggle", "Open", false);
    // The finer step suits the short range of 0 to 0.3: the starting 0.06 lies between two steps
    // of 0.05.
    e.windowFrameSizeInput =
        MakeSlider(card, {"FrameSlider", "Frame", 0.0f, 0.3f, look.frame, false, " m", 0.01f});
    e.windowSizeHInput =
        MakeSlider(card, {"PaneWidthSlider", "Pane width", 0.0f, 1.0f, look.paneH, false, ""});
    e.windowSizeVInput =
        MakeSlider(card, {"PaneHeightSlider", "Pane height", 0.0f, 1.0f, look.paneV, false, ""});
    e.windowSubDivHInput = MakeSlider(
        card, {"DivisionsHSlider", "Columns", 0.0f, 8.0f, static_cast<float>(look.divH), true});
    e.windowSubDivVInput = MakeSlider(
        card, {"DivisionsVSlider", "Rows", 0.0f, 8.0f, static_cast<float>(look.divV), true});
    for (ui::Slider* s :
         {e.windowFrameSizeInput.get(), e.windowSizeHInput.get(), e.windowSizeVInput.get(),
          e.windowSubDivHInput.get(), e.windowSubDivVInput.get()})
        fold.glass.push_back(row(s));
    // Set by hand, because the toggle got its first state before MenuEntryTemplate attached the
    // listener that keeps this flag up to date.
    fold.hasGlass = look.hasWindow;
}
// Decides three things that must agree: which entry component a card carries, whether it gets the
// opening controls, and which row of the menu holds the create button.
bool IsOpeningType(FloorMapItemType type) {
    return type == FloorMapItemType::Door || type == FloorMapItemType::Window ||
           type == FloorMapItemType::Opening;
}

const char* ResourceNameOf(FloorMapItemType type) {
    switch (type) {
        case FloorMapItemType::Room:
            return "Editor/UIItem_Room";
        case FloorMapItemType::Door:
            return "Editor/UIItem_Door";
        case FloorMapItemType::Window:
            return "Editor/UIItem_Window";
        case FloorMapItemType::Opening:
            return "Editor/UIItem_Opening";
        case FloorMapItemType::Outside:
            return "Editor/UIItem_Outside";
    }
    // Reached only by a value outside the cases above, which then shares the room's name.
    return "Editor/UIItem_Room";
}

// Drives both the create buttons and the resource registration, so a type missing here gets
// neither. The order is also the order of the buttons within their rows.
constexpr FloorMapItemType kTypes[] = {FloorMapItemType::Room, FloorMapItemType::Outside,
                                       FloorMapItemType::Door, FloorMapItemType::Window,
                                       FloorMapItemType::Opening};

}  // namespace

// The returned function runs later, once for each entry made, so it captures the type and the name
// by value. Each run builds its own card with its own Folding.
engine::Template MenuEntryTemplate(FloorMapItemType type) {
    const std::string name = "UIItem_" + Corvane::Designer::DataModel::FloorMapItemTypeName(type);
    return {
        name, [type, name](Transform* parent) {
            GameObject* root = ui::CreateUIObject(name, parent);
            // The root's picture shows as the bar at the card's left edge, in the item's
            // colour while it is shown.
            root->AddComponent<ui::Image>([](ui::Image& i) {
                i.sprite = ui::UiDrawer::kRoundedSprite;
                i.raycastTarget = false;
            });
            // Of the 18 units of left padding, 6 go to the coloured bar and 12 lie inside the
            // card.
            Arrange<ui::VerticalLayoutGroup>(root, 8.0f, {18.0f, 10.0f, 10.0f, 10.0f});
            GameObject* card = ui::CreateUIObject("Card", root->transform());
            // The card is only a backdrop. Left out of the layout, it stretches over the whole
            // root except the leftmost 6 units, where the root's own picture stays visible.
            card->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
            auto* cardRect = card->GetComponent<ui::RectTransform>();
            cardRect->StretchToParent();
            cardRect->SetOffsetMin({6.0f, 0.0f});
            card->AddComponent<ui::Image>([](ui::Image& i) {
                i.sprite = ui::UiDrawer::kRoundedSprite;
                i.color = kCard;
                i.raycastTarget = false;
            });
            // The rows become siblings of the backdrop and not its children, so the root's layout
            // group arranges them and the entry grows with them. Being made after the backdrop,
            // they are drawn over it.
            Transform* c = root->transform();

            // Shared by the listeners below, which keep it alive after this function has returned.
            auto fold = std::make_shared<Folding>();
            // Does the work common to both entry components through their base class. It runs at
            // once, so capturing by reference is fine here, while the listeners made inside it
            // capture `fold` by value.
            auto setUp = [&](UIBaseItem& e) {
                e.colorHidden = kHidden;
                GameObject* nameRow = Row(c, "NameRow");
                e.nameInputText = Label(nameRow->transform(), "Name", "", 19, kInk,
                                        ui::TextAnchor::MiddleLeft, true);
                // With a preferred width of zero, the name takes what the Rename chip leaves over,
                // so a long name cannot push the chip out of the row.
                Size(e.nameInputText->gameObject(), 0.0f, 26.0f, 1.0f);
                MakeChip(nameRow->transform(), "RenameBtn", "Rename")
                    .button->onClick.Add(static_cast<UIBaseItem*>(&e),
                                         &UIBaseItem::RenameButtonClicke);
                GameObject* top = Row(c, "Header");
                // Kept as a UIButton as well, since its on and off events fold the card further
                // down.
                UIButton* draw = MakeToggleChip(top->transform(), "DrawBtn", "Draw", "Drawing");
                e.drawBtn = draw->GetComponent<ui::Button>();
                // On stands for a hidden item here: the chip reads "Hide" when off and "Show" when
                // on, naming what the next press does, while Draw and Isolate name the current
                // state.
                e.displayBtn = MakeToggleChip(top->transform(), "displaybtn", "Hide", "Show")
                                   ->GetComponent<ui::Button>();
                e.isolateBtn = MakeToggleChip(top->transform(), "IsolateBtn", "Isolate", "Isolated")
                                   ->GetComponent<ui::Button>();
                GameObject* actions = Row(c, "Actions");
                // The actions fold away with the parameters; the name and the Draw, Hide and
                // Isolate chips stay in view, so a folded card can still be opened.
                fold->details.emplace_back(actions);
                e.duplicateBtn = MakeChip(actions->transform(), "DuplicateBtn", "Copy").button;
                e.horizontalMirrorBtn =
                    MakeChip(actions->transform(), "MirrorHBtn", "Flip H").button;
                e.verticalMirrorBtn = MakeChip(actions->transform(), "MirrorVBtn", "Flip V").button;
                Spacer(actions->transform());
                e.delBtn = MakeChip(actions->transform(), "DeleteBtn", "Delete",
                                    Color(0.99f, 0.92f, 0.91f, 1.0f), kDanger)
                               .button;
                if (IsOpeningType(type)) AddOpeningControls(e, c, type, *fold);
                // The item's actions and parameters unfold while it draws, so that a long
                // list stays short and quick to lay out.
                draw->OnEffectTrue.Add(
                    [fold] {
                        fold->drawing = true;
                        fold->Apply();
                    },
                    draw);
                draw->OnEffectOff.Add(
                    [fold] {
                        fold->drawing = false;
                        fold->Apply();
                    },
                    draw);
                // Null for rooms, outside areas and plain openings, which have no glass toggle.
                if (ui::Toggle* glass = e.hasWindowToggle.get())
                    glass->onValueChanged.Add(
                        [fold](bool on) {
                            // The flag is recorded even while the card is folded; Apply then keeps
                            // the glass rows hidden until the item is drawn.
                            fold->hasGlass = on;
                            fold->Apply();
                        },
                        glass);
            };
            if (IsOpeningType(type))
                setUp(*root->AddComponent<Corvane::Designer::UIOpeningItem>());
            else
                setUp(*root->AddComponent<Corvane::Designer::UIRoomItem>());
            // Brings the rows in line with the starting flags: on a new door it hides the five
            // glass rows, on a new window it leaves them all visible.
            fold->Apply();
            return root;
        }};
}

// Builds the panel from top to bottom as header, two rows of create buttons and the scrolling
// list, then adds the menu component that ties them together. topInset is copied into the
// function, so one template always builds with the same inset.
engine::Template FloorMapMenuTemplate(float topInset) {
    return {
        "FloorMapMenu", [topInset](Transform* parent) {
            GameObject* root = ui::CreateUIObject("FloorMapMenu", parent);
            root->AddComponent<FloorMapMenuPlacement>([&](FloorMapMenuPlacement& p) {
                p.topInset = topInset;
                p.sideWidth = kPanelWidth;
                p.hideFadedOnPhone = true;
            });
            root->AddComponent<ui::Image>([](ui::Image& i) { i.color = kPanel; });
            auto* group = root->AddComponent<ui::CanvasGroup>();
            Arrange<ui::VerticalLayoutGroup>(root, 12.0f, {18.0f, 18.0f, 18.0f, 18.0f},
                                             ui::TextAnchor::UpperLeft);

            GameObject* header = Row(root->transform(), "Header");
            Label(header->transform(), "Title", "Plan", 26, kAccent, ui::TextAnchor::MiddleLeft,
                  true);
            // The name of the item being drawn, between the title and Done.
            ui::Text* drawing = Label(header->transform(), "DrawingName", "", 17, kMuted);
            // Takes the spare width even while the text is empty, which keeps the Done chip at the
            // right end of the header.
            Size(drawing->gameObject(), 0.0f, kChipHeight, 1.0f);
            Chip done =
                MakeChip(header->transform(), "ExitDrawModeBtn", "Done", kAccent, Color::white());
            // Done is wired by hand and not through MakeToggleChip, since its label never changes
            // and its off state uses muted ink. It starts in its on look.
            auto* doneToggle = done.button->gameObject()->AddComponent<UIButton>();
            Ref<ui::Image> doneImage(done.image);
            Ref<ui::Text> doneText(done.text);
            doneToggle->OnEffectTrue.Add(
                [doneImage, doneText] {
                    if (doneImage) doneImage->color = kAccent;
                    if (doneText) doneText->color = Color::white();
                },
                doneToggle);
            doneToggle->OnEffectOff.Add(
                [doneImage, doneText] {
                    if (doneImage) doneImage->color = kChip;
                    if (doneText) doneText->color = kMuted;
                },
                doneToggle);

            GameObject* spaces = Row(root->transform(), "CreateSpaces");
            GameObject* openings = Row(root->transform(), "CreateOpenings");
            std::vector<MyMenuItem> records;
            for (FloorMapItemType type : kTypes) {
                const std::string label = Corvane::Designer::DataModel::FloorMapItemTypeName(type);
                Transform* row = IsOpeningType(type) ? openings->transform() : spaces->transform();
                MyMenuItem m;
                m.createBtn = MakeChip(row, "Create" + label + "Btn", label).button;
                // The record carries its own template, so the menu's entries do not depend on the
                // names registered in RegisterMenuTemplates.
                m.UIItemPrefab = MenuEntryTemplate(type);
                m.type = type;
                records.push_back(std::move(m));
            }

            GameObject* view = ui::CreateUIObject("ItemsList", root->transform());
            view->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
                // Asking for no height and taking all that is left keeps the list within the panel
                // however many entries it holds; the surplus scrolls.
                e.flexibleHeight = 1.0f;
                e.preferredHeight = 0.0f;
            });
            // Clips the entries to the view, as the content grows taller than it.
            view->AddComponent<ui::RectMask2D>();
            // Catches drags between the entries, so that the whole list scrolls.
            view->AddComponent<ui::Image>([](ui::Image& i) { i.color = {1, 1, 1, 0}; });
            GameObject* content = ui::CreateUIObject("Content", view->transform());
            auto* contentRect = content->GetComponent<ui::RectTransform>();
            // Content spans the view's width and hangs from its top edge. With the pivot at the
            // top as well, it grows downwards as entries are added, and the size fitter below sets
            // its height.
            contentRect->anchorMin = {0.0f, 1.0f};
            contentRect->anchorMax = {1.0f, 1.0f};
            contentRect->pivot = {0.5f, 1.0f};
            contentRect->sizeDelta = {0.0f, 0.0f};
            Arrange<ui::VerticalLayoutGroup>(content, 10.0f, {0.0f, 0.0f, 0.0f, 8.0f},
                                             ui::TextAnchor::UpperLeft);
            content->AddComponent<ui::ContentSizeFitter>()->verticalFit =
                ui::ContentSizeFitter::FitMode::PreferredSize;
            auto* scroll = view->AddComponent<ui::ScrollRect>([&](ui::ScrollRect& s) {
                s.content = contentRect;
                s.horizontal = false;
                s.scrollSensitivity = 40.0f;
            });

            // Comes last because it takes the parts built above: the create records, which are
            // moved into it, the scroll view, the Done button, the name text and the canvas group.
            root->AddComponent<MyUIFloorMapMenu>([&](MyUIFloorMapMenu& m) {
                m.menuItems = std::move(records);
                m.scrollRect = scroll;
                m.containerRect = contentRect;
                m.exitDrawModeBtn = done.button;
                m.compoName = drawing;
                m.canvasGroup = group;
                m.scrollMove.halfLife = 0.08f;
                m.scrollMove.distanceFromTargetToComplete = 0.001f;
            });
            return root;
        }};
}

void RegisterMenuTemplates() {
    for (FloorMapItemType type : kTypes)
        engine::Resources::RegisterTemplate(ResourceNameOf(type), MenuEntryTemplate(type));
    // Registered with no inset, so a scene with a top bar should call FloorMapMenuTemplate with
    // the bar's height and not load this one by name.
    engine::Resources::RegisterTemplate("Editor/FloorMapMenu", FloorMapMenuTemplate());
}

}  // namespace Tovrin
