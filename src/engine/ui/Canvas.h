#pragma once

#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay };

// One graphic to draw, as the canvases see it this moment.
struct CanvasDrawItem {
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    // Place in the walk of all canvases: a later item is drawn over an earlier one.
    int depth = 0;
    // Product of the canvas groups above.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // Set when a RectMask2D above limits the graphic to `clip` (screen pixels).
    bool clipped = false;
    Rect clip;
};

// Root of a widget tree. A root canvas (one with no canvas above it) covers the whole screen:
// its size is the screen size divided by its scale factor, which comes from a CanvasScaler on
// the same object when there is one. Canvases with a higher sortingOrder are drawn, and catch
// pointers, above lower ones. A nested canvas is part of its parent's tree unless it sets
// overrideSorting, which gives its subtree its own sortingOrder. Disabling a canvas hides its
// whole tree and takes it out of hit testing.
class Canvas final : public UIBehaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Used when no CanvasScaler is present.
    float scaleFactor = 1.0f;

    Canvas();
    ~Canvas() override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The sorting order this canvas's graphics are drawn with.
    int effectiveSortingOrder() const;
    // Screen pixels per interface unit.
    float ScaleFactor() const;
    // Size in interface units: the screen size divided by the scale factor.
    Vector2 size() const;

    // Runs every layout group and size fitter of this canvas's tree.
    void UpdateLayout();
    // UpdateLayout on every active root canvas (the event system runs it before hit testing,
    // each canvas again late in the frame for drawing).
    static void ForceUpdateCanvases();
    // Active and enabled root canvases, lowest sorting order first, scene order among equals.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Every enabled graphic of the visible canvases, back to front: by sorting order, then in
    // tree order (a parent before its children, earlier siblings before later ones). The event
    // system hit-tests this same list from the front.
    static std::vector<CanvasDrawItem> BuildDrawList();

  private:
    void SyncTransform();
};

}  // namespace engine::ui
