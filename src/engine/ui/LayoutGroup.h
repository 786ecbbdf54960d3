#pragma once

#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

// Places the active children of its object (those without LayoutElement.ignoreLayout). A laid
// out child is anchored at the group's upper-left corner and its anchoredPosition set; its size
// is set only along the axes the group controls. Layouts run before the event system hit-tests
// and late in every frame (Canvas::ForceUpdateCanvases), or at once with SetLayout.
class LayoutGroup : public UIBehaviour {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void SetLayout() = 0;
    // The size that holds all children with padding and spacing.
    virtual Vector2 PreferredSize() const = 0;

    // The children that take part, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The size a child asks for: its LayoutElement's preferred size where set, else a nested
    // group's preferred size, else the size that shows its Text, else its current size.
    static Vector2 PreferredSizeOf(const RectTransform* child);
    // A child's LayoutElement flexible width and height (0 without one).
    static Vector2 FlexibleSizeOf(const RectTransform* child);

  protected:
    // Anchors `child` at the upper-left corner and puts its top-left corner at (x, y) measured
    // right and down from the group's top-left corner, with the given size.
    void Place(RectTransform* child, float x, float y, float width, float height) const;
};

// A row or column of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    // The group sets the children's width / height to their preferred size...
    bool childControlWidth = false;
    bool childControlHeight = false;
    // ...and, for the controlled axes, makes them share the free space (along the row or column)
    // or fill it (across). Along the row or column, flexible children (LayoutElement) take the
    // free space first; forced expansion counts every child as at least 1 flexible.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void SetLayout() override;
    Vector2 PreferredSize() const override;

  protected:
    virtual bool isVertical() const = 0;
};

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  protected:
    bool isVertical() const override { return true; }
};

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  protected:
    bool isVertical() const override { return false; }
};

}  // namespace engine::ui
