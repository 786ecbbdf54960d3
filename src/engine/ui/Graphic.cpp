/*
 * Answers a graphic's questions from the tree: its canvas is looked up among its parents, a hit is
 * tested on the rectangle, and the draw alpha includes the canvas groups.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 screen) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screen);
}

Color Graphic::DrawColor() const {
    Color c = color;
    c.a *= CanvasGroup::AlphaInHierarchy(gameObject());
    return c;
}

}  // namespace engine::ui
