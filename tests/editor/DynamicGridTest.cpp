/*
 * Builds an 830 wide project list under a canvas and checks the cells its grid gets, once as a
 * phone and once as a tablet. Each case sets the tablet flag, adds the layout and the grid, and
 * steps one frame before comparing columns, cell size and gaps. A second frame after narrowing the
 * list shows that the sizing is not repeated.
 */
#include <gtest/gtest.h>

#include "editor/DynamicGrid.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/DeviceTypeResolutionCheck.h"

using Corvane::Designer::DynamicGrid;
using engine::ui::GridLayoutGroup;
using Tovrin::DeviceTypeResolutionCheck;

namespace {

class DynamicGridTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Application::Reset(); }
    void TearDown() override {
        // The flag is static and the tablet case ends with it set, so a later test would otherwise
        // start as a tablet.
        DeviceTypeResolutionCheck::isTab = false;
        engine::Application::Reset();
    }
};

}  // namespace

TEST_F(DynamicGridTest, FillsTheWidthWithFourColumnsOnPhonesAndThreeOnTablets) {
    struct Case {
        bool tablet;
        int columns;
        float width, cellWidth;
    };
    const Case cases[] = {
        {false, 4, 800.0f, 200.0f},  // 830 - 3 gaps of 10
        {true, 3, 810.0f, 270.0f},   // 830 - 2 gaps of 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tablet ? "tablet" : "phone");
        engine::Application::Reset();
        DeviceTypeResolutionCheck::isTab = c.tablet;
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* list = engine::ui::CreateUIObject("Projects", canvas->transform());
        auto* rt = list->GetComponent<engine::ui::RectTransform>();
        rt->sizeDelta = {830.0f, 400.0f};
        auto* layout = list->AddComponent<GridLayoutGroup>([](GridLayoutGroup& g) {
            // Starting at 3 lets the later check for 10 prove that the horizontal gap is
            // overwritten.
            g.spacing = {3.0f, 7.0f};
        });
        auto* grid = list->AddComponent<DynamicGrid>();
        engine::Application::Step(1.0f / 60.0f);

        EXPECT_EQ(grid->numCells, c.columns);
        EXPECT_EQ(layout->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
        EXPECT_EQ(layout->constraintCount, c.columns);
        EXPECT_FLOAT_EQ(grid->width, c.width);
        EXPECT_FLOAT_EQ(layout->cellSize.x, c.cellWidth);
        // A width of 200 gives a height of about 213.73, and 270 about 288.54.
        EXPECT_FLOAT_EQ(layout->cellSize.y, c.cellWidth * 1.0686538f);
        EXPECT_EQ(layout->spacing, engine::Vector2(10.0f, 7.0f)) << "vertical gap kept";

        // Sized again, the phone cells would become (500 - 30) / 4 = 117.5 wide.
        rt->sizeDelta.x = 500.0f;
        engine::Application::Step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(layout->cellSize.x, c.cellWidth) << "sized once";
    }
}
