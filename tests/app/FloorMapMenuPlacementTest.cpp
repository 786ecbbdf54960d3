/*
 * Takes one menu through several screen sizes and checks that it lands as a panel 380 pixels wide
 * on the right edge, or as a full-width sheet on the bottom edge.
 */
#include <gtest/gtest.h>

#include "app/FloorMapMenuPlacement.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/MenuTestScene.h"

using namespace menutest;

namespace {

class FloorMapMenuPlacementTest : public MenuScene {};

TEST_F(FloorMapMenuPlacementTest, TheMenuIsASidePanelOnWideScreensAndASheetOnTallOnes) {
    struct Case {
        int width, height;
        bool sheet;
    };
    // A square screen counts as wide. The first size comes back at the end to show that the panel
    // returns after the menu has been a sheet.
    const Case cases[] = {
        {1280, 800, false}, {800, 800, false}, {720, 1280, true}, {1280, 800, false}};
    menu->GetComponent<Tovrin::FloorMapMenuPlacement>()->topInset = 90.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Input::SetScreenSize(c.width, c.height);
        Step();
        const auto r = menu->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        if (c.sheet) {
            EXPECT_NEAR(r.width, w, 0.5f) << "across the whole width";
            EXPECT_NEAR(r.yMin(), 0.0f, 0.5f) << "on the bottom edge";
            EXPECT_LT(r.height, h * 0.5f) << "leaving most of the plan in view";
        } else {
            EXPECT_NEAR(r.xMax(), w, 0.5f) << "on the right edge";
            EXPECT_NEAR(r.width, 380.0f, 0.5f);
            // Screen y grows upwards, so yMax is the top edge: 800 - 90 = 710 on a screen 800
            // high.
            EXPECT_NEAR(r.yMax(), h - 90.0f, 0.5f) << "below the top bar";
        }
    }
}

}  // namespace
