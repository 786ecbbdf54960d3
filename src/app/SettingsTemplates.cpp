/*
 * Builds the building settings screen in code: a chip that opens it, a background over the whole
 * parent, and a side panel of sliders and wall finishes. The small helpers each make one object or
 * add one component and hand it back, and the panel is put together from them in display order,
 * because the layout groups place children in the order they were created. A table drives the
 * slider rows: each entry names the field on the settings component that gets its slider, so that
 * component has to exist before the rows. The whole tree sits inside a template function, so
 * registering it builds nothing and each instance gets its own objects.
 */
#include "app/SettingsTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/HeightWithinParent.h"
#include "app/ViewerLook.h"
#include "app/WidthWithinParent.h"
#include "building/ChangeWallTexture.h"
#include "building/MatiralManager.h"
#include "core/BuildSettings.h"
#include "engine/platform/Resources.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/menus/MyUIBuildingSettings.h"
#include "ui/menus/SliderValueText.h"
#include "ui/menus/ToggleGp.h"
#include "ui/menus/UIBuildingSettings.h"
#include "ui/menus/UIButton.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace Tovrin::viewer;
using Corvane::Designer::DefaultBuildSettings;
using Corvane::Designer::MatiralManager;
using Corvane::Designer::UI::UIBuildingSettings;

// Shared by the drawn labels and by TextWidth, so that the measured columns stay as wide as the
// text in them.
constexpr int kLabelSize = 19;
constexpr float kRowHeight = 52.0f;  // a fingertip, in pixels on a portrait phone too
// Width and height of the disc. Half of it is also the inset of the fill and handle areas, so
// changing it moves the ends of the value's span too.
constexpr float kHandle = 28.0f;
constexpr float kTrack = 8.0f;
// A shade darker than the chips, so that the empty part of a track shows on white.
const Color kTrackColor{0.84f, 0.87f, 0.92f, 1.0f};

// One setting: its slider's field on the panel, its label, range and step, and its initial
// position, the shipped default.
struct Setting {
    // A pointer to member lets one loop fill nine different fields: `settings->*s.slider` picks
    // the field for the current row.
    engine::Ref<ui::Slider> UIBuildingSettings::*slider;
    // Stem for object names: "WallsHeight" gives "WallsHeightRow" and "WallsHeightSlider".
    const char* name;
    const char* label;
    // A step of 0 marks a choice from a list instead of a length: the slider then moves in whole
    // numbers and the value column gets the roof type names.
    float min, max, step, initial;
};

// Ranges cover what a home needs and what the shipped plans carry; lengths in metres.
const Setting kSettings[] = {
    {&UIBuildingSettings::wallsHeightSlider, "WallsHeight", "Wall height", 2.0f, 6.0f, 0.05f,
     DefaultBuildSettings.wallsHeight},
    {&UIBuildingSettings::doorsHeightSlider, "DoorsHeight", "Door height", 1.5f, 3.0f, 0.05f,
     DefaultBuildSettings.doorsHeight},
    {&UIBuildingSettings::extWallsThicknessSlider, "ExtWallsThickness", "Exterior walls", 0.05f,
     0.6f, 0.01f, DefaultBuildSettings.exteriorWallThickness},
    {&UIBuildingSettings::intWallsThicknessSlider, "IntWallsThickness", "Interior walls", 0.01f,
     0.4f, 0.01f, DefaultBuildSettings.interiorWallThickness},
    {&UIBuildingSettings::doorsThicknessSlider, "DoorsThickness", "Door thickness", 0.01f, 0.3f,
     0.01f, DefaultBuildSettings.doorsThickness},
    {&UIBuildingSettings::windowsThicknessSlider, "WindowsThickness", "Window thickness", 0.01f,
     0.3f, 0.01f, DefaultBuildSettings.windowsThickness},
    {&UIBuildingSettings::roofThicknessSlider, "RoofThickness", "Roof thickness", 0.05f, 0.6f,
     0.01f, DefaultBuildSettings.roof.thickness},
    {&UIBuildingSettings::roofOverhangSlider, "RoofOverhang", "Roof overhang", 0.0f, 1.5f, 0.05f,
     DefaultBuildSettings.roof.overhang},
    {&UIBuildingSettings::roofTypeSlider, "RoofType", "Roof type", 0.0f, 2.0f, 0.0f,
     static_cast<float>(DefaultBuildSettings.roof.type)},
};
// One name for each whole position of the roof type slider, 0 to 2, in that order. A name added
// here also needs a higher maximum in the table's last entry.
const std::vector<std::string> kRoofTypeNames{"Flat", "Hipped", "Gabled"};

// A widget anchored at one point of its parent.
GameObject* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                  Vector2 position, Vector2 size) {
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<ui::RectTransform>();
    // With both anchors on one point, sizeDelta below is the widget's own size and not a
    // difference from the parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

// A widget across the middle of its parent, `inset` in from both sides, `height` high.
GameObject* Band(const std::string& name, Transform* parent, float inset, float height) {
    // Place first pins the widget to the left edge; moving the right anchor to the far side then
    // makes its width the parent's plus sizeDelta. An inset of 14 gives -28, so a parent 120 wide
    // gets a band 92 wide, centred by the middle pivot.
    GameObject* go =
        Place(name, parent, {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * inset, height});
    go->GetComponent<ui::RectTransform>()->anchorMax = {1.0f, 0.5f};
    return go;
}

// Adds a row or column group that sets the size of its children itself, so a child's size belongs
// in its layout values and not in its rectangle. The group is returned so that a caller can still
// switch on force-expand for one direction.
template <class Group>
Group* Arrange(GameObject* go, float spacing, ui::RectOffset padding, ui::TextAnchor align) {
    return go->AddComponent<Group>([&](Group& g) {
        g.spacing = spacing;
        g.padding = padding;
        g.childAlignment = align;
        g.childControlWidth = g.childControlHeight = true;
    });
}

// Gives an object the size its layout group should aim for. A flexible width of 0 leaves spare
// room to others; 1 takes a share of it. Chip and the texture row pass -1 as the width, leaving
// that to their own contents.
ui::LayoutElement* Size(GameObject* go, float width, float height, float flexibleWidth = 0.0f) {
    return go->AddComponent<ui::LayoutElement>([&](ui::LayoutElement& e) {
        e.preferredWidth = width;
        e.preferredHeight = height;
        e.flexibleWidth = flexibleWidth;
    });
}

ui::Text* Label(Transform* parent, const std::string& name, const std::string& text, int size,
                Color color, ui::TextAnchor align, bool bold) {
    GameObject* go = ui::CreateUIObject(name, parent);
    return go->AddComponent<ui::Text>([&](ui::Text& t) {
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        // Text lets the pointer through, so that a press on a chip's label lands on the chip
        // itself.
        t.raycastTarget = false;
        if (bold) t.fontStyle = ui::Text::FontStyle::Bold;
    });
}

// Measures at kLabelSize, so the result holds just for labels drawn at that size, and in the same
// weight as `bold` says.
float TextWidth(const std::string& text, bool bold) {
    return ui::TextMetrics::Width(text, static_cast<float>(kLabelSize), bold);
}

// A chip with a bold label, as on the viewer's bar.
ui::Button* Chip(Transform* parent, const std::string& name, const std::string& text) {
    GameObject* go = ui::CreateUIObject(name, parent);
    go->AddComponent<ui::Image>([](ui::Image& i) { i.color = kChip; });
    // The side padding of 26 plus the label makes the chip's width; forcing the height lets the
    // label fill the whole row and centre itself in it.
    Arrange<ui::HorizontalLayoutGroup>(go, 0.0f, {26.0f, 26.0f, 0.0f, 0.0f},
                                       ui::TextAnchor::MiddleCenter)
        ->childForceExpandHeight = true;
    Size(go, -1.0f, kRowHeight);
    Label(go->transform(), "Text", text, kLabelSize, kInk, ui::TextAnchor::MiddleCenter, true);
    return go->AddComponent<ui::Button>();
}

// A track with a fill up to the handle, a disc, over a see-through area a finger can hit.
ui::Slider* MakeSlider(Transform* parent, const Setting& s) {
    GameObject* go = ui::CreateUIObject(std::string(s.name) + "Slider", parent);
    go->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color(1.0f, 1.0f, 1.0f, 0.0f); });
    // The slider is the one flexible part of its row, so it takes the width that the label and
    // value columns leave over. Its height is the full row, although the track is much thinner.
    Size(go, 120.0f, kRowHeight, 1.0f);
    Band("Background", go->transform(), 0.0f, kTrack)->AddComponent<ui::Image>([](ui::Image& i) {
        i.color = kTrackColor;
        i.raycastTarget = false;
    });
    // The ends of the value's span sit half a handle in, so that the handle never overhangs.
    GameObject* fillArea = Band("Fill Area", go->transform(), kHandle * 0.5f, kTrack);
    GameObject* fill = ui::CreateUIObject("Fill", fillArea->transform());
    auto* fillRt = fill->GetComponent<ui::RectTransform>();
    // The fill starts with both anchors on the left edge of its area, so it has no width from the
    // anchors; the slider gets this rectangle below as its fillRect.
    fillRt->anchorMin = {0.0f, 0.0f};
    fillRt->anchorMax = {0.0f, 1.0f};
    // Reaches half a handle back to the left. The area starts 14 in, so the fill begins at 0,
    // flush with the track behind it.
    fillRt->SetOffsetMin({-kHandle * 0.5f, 0.0f});
    fillRt->SetOffsetMax({0.0f, 0.0f});
    fill->AddComponent<ui::Image>([](ui::Image& i) {
        i.color = kAccent;
        i.raycastTarget = false;
    });
    // Same inset as the fill area, so fill and handle share one span. At the minimum the handle's
    // centre is 14 from the left and its edge just touches the end of the track.
    GameObject* handleArea = Band("Handle Slide Area", go->transform(), kHandle * 0.5f, kHandle);
    GameObject* handle = Place("Handle", handleArea->transform(), {0.0f, 0.5f}, {0.5f, 0.5f},
                               {0.0f, 0.0f}, {kHandle, kHandle});
    handle->GetComponent<ui::RectTransform>()->anchorMax = {0.0f, 0.5f};
    auto* handleImage = handle->AddComponent<ui::Image>([](ui::Image& i) {
        i.color = kAccent;
        i.sprite = ui::UiDrawer::kCircleSprite;
    });
    return go->AddComponent<ui::Slider>([&](ui::Slider& sl) {
        sl.minValue = s.min;
        sl.maxValue = s.max;
        sl.step = s.step;
        // With the roof type's range of 0 to 2 this leaves the positions 0, 1 and 2.
        sl.wholeNumbers = s.step == 0.0f;
        sl.fillRect = fillRt;
        sl.handleRect = handle->GetComponent<ui::RectTransform>();
        sl.targetGraphic = handleImage;
        // Set without notifying, so that putting the default in place does not count as a change
        // by the user. The range and step come first, as the value is read against them.
        sl.SetValueWithoutNotify(s.initial);
    });
}

constexpr int kPickerLabelSize = 16;
// Less the padding of 6 and 4, the swatch's 36 and the gap of 4, this leaves 22 for the name.
constexpr float kPickerHeight = 72.0f;

// One picker button: a swatch of the texture (its first child), the set's name below, and an
// accent frame while it is the chosen one.
engine::Template TextureButtonTemplate(const std::vector<engine::WallTextureSet>& sets) {
    // The list is held by reference and read each time a button is made, so it must outlive the
    // template.
    return {"TextureButton", [&sets](Transform* parent) {
                GameObject* go = ui::CreateUIObject("TextureButton", parent);
                // The manager makes the buttons in set order, so the next one is this set's.
                const size_t index = static_cast<size_t>(parent->childCount() - 1);
                // The count already includes the button just made: the third button sees 3 and
                // takes index 2. This needs a container that holds nothing but these buttons. Past
                // the end of the list the caption is left empty.
                const std::string name = index < sets.size() ? sets[index].name : "";
                // The image covers the whole button and the swatch lies on top, so what shows
                // around it is the frame that changes colour below.
                auto* frame = go->AddComponent<ui::Image>([](ui::Image& i) { i.color = kChip; });
                Arrange<ui::VerticalLayoutGroup>(go, 4.0f, {6.0f, 6.0f, 6.0f, 4.0f},
                                                 ui::TextAnchor::MiddleCenter)
                    ->childForceExpandWidth = true;
                // No preferred width and an equal flexible share make the buttons equally wide,
                // however long their names are.
                Size(go, 0.0f, kPickerHeight, 1.0f);
                GameObject* swatch = ui::CreateUIObject("Swatch", go->transform());
                swatch->AddComponent<ui::Image>([](ui::Image& i) { i.raycastTarget = false; });
                Size(swatch, 0.0f, 36.0f, 1.0f);
                engine::Ref<ui::Text> text(Label(go->transform(), "Text", name, kPickerLabelSize,
                                                 kInk, ui::TextAnchor::MiddleCenter, false));
                go->AddComponent<ui::Button>();
                auto* button = go->AddComponent<UIButton>();
                // The handlers keep Refs and test them, as they can be called when the image or
                // text is already gone.
                engine::Ref<ui::Image> frameRef(frame);
                button->OnEffectTrue.Add(
                    [frameRef, text] {
                        if (frameRef) frameRef->color = kAccent;
                        if (text) text->color = Color::white();
                    },
                    button);
                button->OnEffectOff.Add(
                    [frameRef, text] {
                        if (frameRef) frameRef->color = kChip;
                        if (text) text->color = kInk;
                    },
                    button);
                go->AddComponent<Corvane::Designer::ChangeWallTexture>();
                return go;
            }};
}

// The exterior wall texture picker: a caption and a row of one button per set.
void MakeTexturePicker(GameObject* panel) {
    // Everything here is appended to the panel's column, so the caption and the row land below the
    // slider rows made before the call.
    Label(panel->transform(), "TexturesLabel", "Wall finish", kLabelSize, kInk,
          ui::TextAnchor::MiddleLeft, false);
    GameObject* row = ui::CreateUIObject("TexturePicker", panel->transform());
    Arrange<ui::HorizontalLayoutGroup>(row, 8.0f, {}, ui::TextAnchor::MiddleLeft)
        ->childForceExpandWidth = true;
    Size(row, -1.0f, kPickerHeight);
    row->AddComponent<ToggleGp>();
    const auto& sets = engine::MaterialLibrary::ExteriorWallTextureSets();
    panel->AddComponent<MatiralManager>([&](MatiralManager& m) {
        m.textureMati = engine::MaterialLibrary::SharedExteriorWallMaterial();
        m.roofMati = engine::MaterialLibrary::SharedRoofMaterial();
        // The bundles follow the order of `sets`, the list that the button template reads by
        // index. Sorting or filtering one without the other would put a wrong name under a swatch.
        for (const engine::WallTextureSet& s : sets)
            m.textureBundles.push_back({s.name, s.albedo, s.normalMap, s.icon, {}});
        m.TextureButton = TextureButtonTemplate(sets);
        m.Container = row->transform();
    });
    // Takes the loaded set into the picker after a file was read.
    panel->AddComponent<MyUIBuildingSettings>();
    // A static hook: building another panel replaces it. It looks the manager up on each call
    // instead of holding this one, and gives an empty list when there is none.
    MyUIBuildingSettings::textureButtons = [] {
        MatiralManager* m = MatiralManager::instance.get();
        return m ? m->Buttons() : std::vector<engine::Ref<UIButton>>{};
    };
}

GameObject* MakePanel(Transform* root, ui::Button* open, ui::Button* background) {
    constexpr float kWidth = 480.0f;
    // Pinned to the left edge with a centred pivot, the panel starts with its middle at -240, so
    // its right edge lies at 0 and all of it is off screen.
    GameObject* panel = Place("SettingsPanel", root, {0.0f, 0.0f}, {0.5f, 0.5f},
                              {-kWidth * 0.5f, 0.0f}, {kWidth, 0.0f});
    // Stretches the panel from bottom to top; the height of 0 given above then means exactly the
    // parent's height.
    panel->GetComponent<ui::RectTransform>()->anchorMax = {0.0f, 1.0f};
    // A phone's width at most, sliding in from the left edge all the same.
    panel->AddComponent<WidthWithinParent>([](WidthWithinParent& w) {
        w.margin = 0.0f;
        w.holdLeftEdge = true;
    });
    panel->AddComponent<HeightWithinParent>();
    panel->AddComponent<ui::Image>([](ui::Image& i) { i.color = Color::white(); });
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    Arrange<ui::VerticalLayoutGroup>(panel, 8.0f, {28.0f, 24.0f, 20.0f, 20.0f},
                                     ui::TextAnchor::UpperLeft)
        ->childForceExpandWidth = true;

    GameObject* header = ui::CreateUIObject("Header", panel->transform());
    Arrange<ui::HorizontalLayoutGroup>(header, 16.0f, {0.0f, 0.0f, 0.0f, 12.0f},
                                       ui::TextAnchor::MiddleLeft);
    Label(header->transform(), "Title", "Building", 30, kAccent, ui::TextAnchor::MiddleLeft, true);
    // An empty, flexible object takes the spare width and so pushes "Close" to the right end of
    // the header.
    Size(ui::CreateUIObject("Spacer", header->transform()), 0.0f, 0.0f, 1.0f);
    ui::Button* close = Chip(header->transform(), "CloseButton", "Close");

    // Labels and values line up in columns as wide as their longest text.
    float labelWidth = 0.0f, valueWidth = TextWidth("0.00m", true);
    // Labels are measured in regular weight and values in bold, as they are drawn. The starting
    // sample "0.00m" stands for the lengths, which have one digit before the point in these
    // ranges; a range reaching 10 would need a wider sample.
    for (const Setting& s : kSettings) labelWidth = std::max(labelWidth, TextWidth(s.label, false));
    for (const std::string& n : kRoofTypeNames)
        valueWidth = std::max(valueWidth, TextWidth(n, true));

    // Added before the rows, because the loop below stores each slider in it. The pointer is also
    // what the "Close" handler holds.
    auto* settings = panel->AddComponent<UIBuildingSettings>([&](UIBuildingSettings& m) {
        m.openButton = open;
        m.bgButton = background;
        m.canvasGroup = group;
        m.openingMove.halfLife = 0.06f;
        // The background stops catching taps as soon as it is out of sight, not once its fade
        // has settled to the last bit.
        m.openingMove.distanceFromTargetToComplete = 0.01f;
    });
    for (const Setting& s : kSettings) {
        GameObject* row = ui::CreateUIObject(std::string(s.name) + "Row", panel->transform());
        // The panel's 480 less 52 of padding leaves 428, and two gaps of 14 leave 400 for the
        // three columns.
        Arrange<ui::HorizontalLayoutGroup>(row, 14.0f, {}, ui::TextAnchor::MiddleLeft);
        // Rounded up, so that a fraction of a pixel does not leave the longest label short of
        // room.
        Size(Label(row->transform(), "Label", s.label, kLabelSize, kInk, ui::TextAnchor::MiddleLeft,
                   false)
                 ->gameObject(),
             std::ceil(labelWidth), kRowHeight);
        ui::Slider* slider = MakeSlider(row->transform(), s);
        (settings->*s.slider) = slider;
        // Left empty here; the SliderValueText added below is given both the slider and this text.
        ui::Text* value = Label(row->transform(), "Value", "", kLabelSize, kInk,
                                ui::TextAnchor::MiddleRight, true);
        Size(value->gameObject(), std::ceil(valueWidth), kRowHeight);
        value->gameObject()->AddComponent<SliderValueText>([&](SliderValueText& v) {
            v.slider = slider;
            v.text = value;
            if (s.step == 0.0f) v.names = kRoofTypeNames;
        });
    }
    MakeTexturePicker(panel);
    close->onClick.Add(
        [panelRef = engine::Ref<UIBuildingSettings>(settings)] {
            // A press while the panel is already closed does nothing.
            if (panelRef && panelRef->isOpen) panelRef->Close();
        },
        settings);
    return panel;
}

}  // namespace

engine::Template BuildingSettingsTemplate() {
    return {"BuildingSettings", [](Transform* parent) {
                GameObject* root = ui::CreateUIObject("BuildingSettings", parent);
                root->GetComponent<ui::RectTransform>()->StretchToParent();
                ui::Button* open = Chip(root->transform(), "SettingsButton", "Settings");
                auto* openRt = open->GetComponent<ui::RectTransform>();
                // Pins the chip to the bottom left corner by that same corner of its own, so the
                // position below is its margin from both edges.
                openRt->anchorMin = openRt->anchorMax = openRt->pivot = {0.0f, 0.0f};
                openRt->anchoredPosition = {24.0f, 24.0f};
                // Outside a layout the chip takes the size its layout would give it.
                openRt->sizeDelta = ui::LayoutGroup::PreferredSizeOf(openRt);

                // Made after the chip and before the panel: siblings draw in order, so the
                // background covers the chip and lies under the panel.
                GameObject* bg = ui::CreateUIObject("SettingsBackground", root->transform());
                bg->GetComponent<ui::RectTransform>()->StretchToParent();
                bg->AddComponent<ui::Image>(
                    [](ui::Image& i) { i.color = Color(0.0f, 0.0f, 0.0f, 0.0f); });
                auto* bgButton = bg->AddComponent<ui::Button>();
                MakePanel(root->transform(), open, bgButton);
                return root;
            }};
}

// Has to run before anything asks for the template by this name.
void RegisterSettingsTemplates() {
    engine::Resources::RegisterTemplate("UI/BuildingSettings", BuildingSettingsTemplate());
}

}  // namespace Tovrin
