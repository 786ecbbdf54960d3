#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

// Lays out the editor's view buttons for the screen they are on. On a wide screen they are a
// column under the top bar's left end, the roof and walls row under it and the chips named
// beside it to its right, as placed when made. On a phone held upright that column would hide
// much of the plan: there the buttons are rows of chips along the top of the plan, the views
// first (with `withViews` after them), then the other buttons (the roof and walls row while
// shown, then `withTools`), each row breaking in two where the screen is too narrow. What lies
// in `under` moves below the rows. The layout follows the screen when it turns or is resized.
class ViewButtonsLayout : public engine::Behaviour {
  public:
    // Space kept free above the buttons, for the top bar.
    float top = 0.0f;
    // How many of the column's first buttons are the views.
    int viewCount = 0;
    engine::Ref<engine::ui::RectTransform> shellRow;
    // Chips whose own parents stretch over the column's, placed in the column's terms.
    std::vector<engine::Ref<engine::ui::RectTransform>> withViews, withTools, under;

    // Early for the editor's first framing, which reads the rows' place; again late, after the
    // view panel has shown or hidden the roof and walls row.
    void Update() override { Apply(); }
    void LateUpdate() override { Apply(); }

    // True for a screen (in interface units) that gets the rows: taller than wide and too
    // narrow for the column beside the plan.
    static bool IsCompact(engine::Vector2 screen);
    bool compact() const { return compact_; }

  private:
    // Where each chip placed elsewhere stands on a wide screen, to return it there.
    struct Kept {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Vector2 position;
    };

    void Apply();
    void PlaceColumn();
    void PlaceRows(float width);
    void SetGroups(bool enabled);
    // Narrower chips on a phone's width.
    void SetSlim(bool slim);
    void Keep();

    bool compact_ = false;
    std::vector<Kept> kept_;
    struct Slimmed {
        engine::Ref<engine::ui::HorizontalLayoutGroup> group;
        float left, right;
    };
    bool slim_ = false;
    std::vector<Slimmed> slimmed_;
};

}  // namespace Tovrin
