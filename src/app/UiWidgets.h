#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
class Button;
class CanvasScaler;
}  // namespace engine::ui

namespace Tovrin {

// The interface pieces the app's screens are built from, in the app's look.

// The scaling of every screen: laid out for 1280 x 800; on a phone or a tablet a unit is at least
// minPhysicalUnit density-independent pixels (1: the 48-unit targets stay a fingertip; 0: the
// pixel count alone, for a screen whose layout needs more than a phone's width).
engine::ui::CanvasScaler* AddScreenScaler(engine::GameObject* canvas, float minPhysicalUnit);

// A widget anchored at one point of its parent.
engine::GameObject* Place(const std::string& name, engine::Transform* parent,
                          engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                          engine::Vector2 size);

// A band across the top of its parent, as high as its layout asks.
engine::GameObject* TopBand(const std::string& name, engine::Transform* parent);

// Children side by side (or stacked, with a vertical group), each at its preferred size.
template <class Group = engine::ui::HorizontalLayoutGroup>
Group* Arrange(engine::GameObject* go, float spacing, engine::ui::RectOffset padding = {},
               engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleLeft) {
    return go->AddComponent<Group>([&](Group& g) {
        g.spacing = spacing;
        g.padding = padding;
        g.childAlignment = align;
        g.childControlWidth = g.childControlHeight = true;
    });
}

// A text as large as its words, laid out by its parent's group.
engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                        int size, engine::Color color, engine::ui::TextAnchor align,
                        bool bold = false);

// A chip with a bold label, as wide as the label with room on both sides.
engine::ui::Button* MakeButton(engine::Transform* parent, const std::string& name,
                               const std::string& text);

}  // namespace Tovrin
