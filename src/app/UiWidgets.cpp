/*
 * Makes the small interface pieces that the screens are put together from. Place and TopBand set a
 * rect by anchors, while Label and MakeButton leave size and position to layout groups. MakeButton
 * combines the others: an Image for the fill, a group from Arrange for the padding and a Label
 * inside.
 */
#include "app/UiWidgets.h"

#include "app/ViewerLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

namespace Tovrin {

using namespace engine;

ui::CanvasScaler* AddScreenScaler(GameObject* canvas, float minPhysicalUnit) {
    return canvas->AddComponent<ui::CanvasScaler>([&](ui::CanvasScaler& s) {
        s.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {1280.0f, 800.0f};
        // Halfway between following the width and following the height, so neither alone decides
        // the scale.
        s.matchWidthOrHeight = 0.5f;
        s.minPhysicalUnit = minPhysicalUnit;
    });
}

GameObject* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                  Vector2 position, Vector2 size) {
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<ui::RectTransform>();
    // With both anchors at one point, sizeDelta is the widget's real size and not a difference
    // from its parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

GameObject* TopBand(const std::string& name, Transform* parent) {
    GameObject* go = Place(name, parent, {0.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Moving only the right anchor stretches the band: its sizeDelta.x of 0 now means the parent's
    // full width. The height stays 0 until a layout sets it.
    go->GetComponent<ui::RectTransform>()->anchorMax = {1.0f, 1.0f};
    return go;
}

ui::Text* Label(Transform* parent, const std::string& name, const std::string& text, int size,
                Color color, ui::TextAnchor align, bool bold) {
    GameObject* go = ui::CreateUIObject(name, parent);
    return go->AddComponent<ui::Text>([&](ui::Text& t) {
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        // A tap on the words has to reach the button behind them.
        t.raycastTarget = false;
        if (bold) t.fontStyle = ui::Text::FontStyle::Bold;
    });
}

ui::Button* MakeButton(Transform* parent, const std::string& name, const std::string& text) {
    GameObject* go = ui::CreateUIObject(name, parent);
    go->AddComponent<ui::Image>([](ui::Image& i) { i.color = viewer::kChip; });
    // The width comes from the label plus 26 on each side: a label 40 wide makes a chip of 92.
    Arrange(go, 0.0f, {26.0f, 26.0f, 0.0f, 0.0f}, ui::TextAnchor::MiddleCenter)
        ->childForceExpandHeight = true;
    // 48 pixels or more on a phone held upright, where an interface unit is a little under one.
    go->AddComponent<ui::LayoutElement>()->preferredHeight = 52.0f;
    Label(go->transform(), "Text", text, 19, viewer::kInk, ui::TextAnchor::MiddleCenter, true);
    return go->AddComponent<ui::Button>();
}

}  // namespace Tovrin
