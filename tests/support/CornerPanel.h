#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace support {

// An event system and a canvas with one opaque panel of `size` pixels in the screen's bottom left
// corner: the interface that pointer tests press on or beside.
inline engine::GameObject* MakeCornerPanel(engine::Vector2 size) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* panel = engine::ui::CreateUIObject("Panel", canvas->transform());
    auto* rt = panel->GetComponent<engine::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = engine::Vector2(0.0f);
    rt->sizeDelta = size;
    panel->AddComponent<engine::ui::Image>();
    return panel;
}

}  // namespace support
