#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UITypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;

// The rectangle of a widget, a plain component beside the object's Transform. Its place is
// given relative to the parent's rectangle: the anchors mark fractions of the parent rectangle,
// the pivot a fraction of its own; anchoredPosition moves the pivot from the anchor reference
// point and sizeDelta is the size beyond the anchors' span. Rotation and scale are the
// Transform's localRotation and localScale, applied about the pivot; Transform.localPosition is
// not used for widgets. A root canvas's rectangle covers the screen, so world units of a widget
// are screen pixels (origin bottom left, y up).
//
// Everything is computed from the fields on demand, so a change is seen at once.
class RectTransform final : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in its own local space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The rectangle in the parent's local space (origin at the parent's pivot).
    Rect RectInParent() const;

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Changes sizeDelta so that the size along `axis` becomes `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches the rectangle over its whole parent with no margins.
    void StretchToParent();

    // Own local space to world (screen pixels) and back.
    Matrix4x4 LocalToWorld() const;
    Matrix4x4 WorldToLocal() const;
    // The pivot in world space; setting it moves anchoredPosition.
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // The smallest screen rectangle around the world corners.
    Rect ScreenRect() const;
    // The smallest rectangle around corners as GetWorldCorners gives them.
    static Rect BoundsOf(const std::array<Vector3, 4>& corners);

    // The rectangle this one is placed in: the nearest ancestor's, skipping plain objects.
    RectTransform* parentRect() const;
    // The canvas this rectangle is drawn by (its own or the nearest above it).
    Canvas* canvas() const;

  private:
    // LocalToWorld level by level, for a chain too deep for its walk.
    static Matrix4x4 LocalToWorldFrom(const RectTransform* rt);
};

// Conversions between screen pixels and widget rectangles.
namespace RectTransformUtility {
// The point in `rt`'s local space (origin at the pivot) that shows at `screen`; false when the
// rectangle is flattened so that no point maps there.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, Vector2& local);
bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen);
Vector2 WorldToScreenPoint(const Vector3& world);
}  // namespace RectTransformUtility

// An empty widget object with a RectTransform, under `parent` (null: at the scene root).
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);
// The RectTransform of `go`, added when it has none.
RectTransform* EnsureRectTransform(GameObject* go);

}  // namespace engine::ui
