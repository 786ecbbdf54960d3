#include <gtest/gtest.h>

#include <utility>

#include "app/UiWidgets.h"
#include "app/WidthWithinParent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace engine;

using WidthWithinParentTest = UiFixture;

// A fixed-width panel keeps its width where there is room and takes the parent's less the
// margins where there is not.
TEST_F(WidthWithinParentTest, APanelKeepsWithinANarrowParent) {
    auto* parent = Box("Screen", canvas, 0, 0, 800, 600)->GetComponent<ui::RectTransform>();
    GameObject* panel =
        Tovrin::Place("Panel", parent->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 100});
    panel->AddComponent<Tovrin::WidthWithinParent>()->margin = 16;
    auto* rt = panel->GetComponent<ui::RectTransform>();
    for (auto [screen, width] :
         {std::pair{800.0f, 560.0f}, {360.0f, 328.0f}, {20.0f, 0.0f}, {1280.0f, 560.0f}}) {
        parent->sizeDelta.x = screen;
        Step();
        EXPECT_FLOAT_EQ(rt->sizeDelta.x, width) << screen;
    }
}

}  // namespace
