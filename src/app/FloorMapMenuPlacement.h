#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

// Places the floor-map menu for the screen it is on: a panel along the right side below the top
// bar on a wide screen, a sheet along the bottom on a tall one (a phone held upright), where a
// side panel would leave the plan too narrow.
class FloorMapMenuPlacement : public engine::Behaviour {
  public:
    // Interface units kept free above the side panel.
    float topInset = 0.0f;
    float sideWidth = 380.0f;
    // The sheet's share of a tall screen's height, and its least height.
    float sheetShare = 0.42f;
    float sheetMinHeight = 260.0f;
    // On a phone the sheet goes below the screen while its canvas group fades it.
    bool hideFadedOnPhone = false;

    void Awake() override { Place(); }
    void Update() override { Place(); }

    // True when the parent is so much taller than wide that the menu goes to the bottom.
    static bool IsTall(float width, float height) { return height > width * 1.2f; }

  private:
    void Place();
};

}  // namespace Tovrin
