/*
 * Checks the rectangles and scale factors that the layout code works out, against numbers that can
 * be verified by hand. Anchors and the canvas scale are read back directly after the fields are
 * set, whereas layout groups and the size fitter are checked after a Step. Rectangles are measured
 * from the parent's lower left corner with y upward, so a column that fills from the top has
 * falling y values. ExpectRect does the comparison throughout, with a small tolerance for float
 * rounding.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiLayoutTest : public UiFixture {};

// Compares the four numbers separately, so a failure names the one that is off. The tolerance is a
// thousandth of a unit.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST_F(UiLayoutTest, AnchoredChildrenGetTheirRectangleInTheParent) {
    // With equal anchors sizeDelta is the size itself; with anchors apart it is added to the
    // distance between them. The centred case puts the pivot at (200 + 10, 100 + 20) and takes off
    // half of 50 x 30, giving (185, 105). The stretched one is 400 - 30 by 200 - 20, centred on
    // (195, 95), which gives (10, 5).
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect inParent;
    };
    const Case cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {50, 30},
         {185, 105, 50, 30}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {355, 155, 40, 40}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-5, -5},
         {-30, -20},
         {10, 5, 370, 180}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 30}, {10, 10, 380, 30}},
    };
    // The offset of 100 on both axes makes a rectangle in the parent differ from the one on
    // screen, so mixing them up fails.
    GameObject* parent = Box("parent", canvas, 100, 100, 400, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = CreateUIObject(c.name, parent->transform())->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->RectInParent(), c.inParent);
        ExpectRect(rt->ScreenRect(),
                   {c.inParent.x + 100, c.inParent.y + 100, c.inParent.width, c.inParent.height});
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(
            rt, Vector2(c.inParent.center()) + Vector2(100)));
    }

    // Offsets are the corners' distances from their anchors.
    auto* band = CreateUIObject("band", parent->transform())->GetComponent<RectTransform>();
    // The corners end at (10, 5) and (400 - 20, 200 - 15) = (380, 185), the same rectangle as the
    // stretched case above.
    band->StretchToParent();
    band->SetOffsetMin({10, 5});
    band->SetOffsetMax({-20, -15});
    ExpectRect(band->RectInParent(), {10, 5, 370, 180});
}

TEST_F(UiLayoutTest, CanvasScalerSetsTheInterfaceScale) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match, factor;
    };
    // The 800 x 600 screen has a width ratio of 800 / 1600 = 0.5 and a height ratio of 1. Halfway
    // between them is the geometric mean, sqrt(0.5), about 0.707, not 0.75. Expand takes the
    // smaller ratio and Shrink the larger, whatever match says.
    const Case cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(0.5f)},
        {CanvasScaler::ScreenMatchMode::Expand, 0, 0.5f},
        {CanvasScaler::ScreenMatchMode::Shrink, 0, 1},
    };
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>([](CanvasScaler& s) {
        s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {1600, 600};
    });
    for (const Case& c : cases) {
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        // Read right after the fields change, without a Step, so the factor must come from the
        // current settings.
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f);
    }

    // At scale 2 a widget of 100 x 50 units in the top-right corner covers 200 x 100 pixels.
    scaler->referenceResolution = {400, 300};
    // The last case left the scaler on Shrink, so mode and match are both set again. The width
    // alone now gives 800 / 400 = 2.
    scaler->matchWidthOrHeight = 0;
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    auto* rt = CreateUIObject("corner", canvas->transform())->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(1);
    rt->sizeDelta = {100, 50};
    EXPECT_EQ(canvas->size(), Vector2(400, 300));
    // The corner sits at (800, 600); taking off 200 x 100 pixels leaves (600, 500).
    ExpectRect(rt->ScreenRect(), {600, 500, 200, 100});
    // The object's localScale is brought up to date by a Step, unlike ScaleFactor above.
    Step();
    EXPECT_FLOAT_EQ(canvas->transform()->localScale.x, 2) << "the canvas object shows its scale";
}

// On a dense screen a unit keeps at least its least physical size; a desktop screen, and a scaler
// that asks for none, keep the pixel-count factor. 800 x 600 pixels against 1600 x 600 give 0.5.
TEST_F(UiLayoutTest, CanvasScalerKeepsUnitsFingerSizedOnDenseScreens) {
    struct Case {
        float density, minPhysicalUnit, factor;
    };
    // The floor is density times minPhysicalUnit, and the larger of floor and pixel-count factor
    // wins: 3 * 0.5 = 1.5 beats 0.5, but 1.5 * 0.25 = 0.375 does not. At density 1 there is no
    // floor, or the first case would give 1.
    const Case cases[] = {
        {1, 1, 0.5f},         // a desktop: the pixel count alone
        {2, 0, 0.5f},         // no floor asked for
        {2, 1, 2},            // a phone: one unit, one density-independent pixel
        {3, 0.5f, 1.5f},      // a smaller floor
        {1.5f, 0.25f, 0.5f},  // a floor under the pixel-count factor changes nothing
    };
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>([](CanvasScaler& s) {
        s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {1600, 600};
        s.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    });
    for (const Case& c : cases) {
        engine::Input::SetScreenDensity(c.density);
        scaler->minPhysicalUnit = c.minPhysicalUnit;
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f)
            << "density " << c.density << ", floor " << c.minPhysicalUnit;
    }
    engine::Input::SetScreenDensity(2);
    scaler->minPhysicalUnit = 1;
    EXPECT_EQ(canvas->size(), Vector2(400, 300)) << "the canvas measures the screen in points";
    // Density 2 and a floor of 1 are still set, so only the mode can bring the factor back to 1.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1) << "a constant pixel size ignores the density";
}

TEST_F(UiLayoutTest, LayoutGroupsPlaceTheirChildren) {
    // Inactive children and those with ignored set get no place and have no entry in the expected
    // list.
    struct Child {
        Vector2 size;
        bool active = true, ignored = false;
    };
    struct Case {
        const char* name;
        std::function<LayoutGroup*(GameObject*)> make;
        std::vector<Child> children;
        std::vector<Rect> expected;  // in the group, for the children that take part
    };
    const Case cases[] = {
        {"column with padding and spacing",
         [](GameObject* go) {
             return go->AddComponent<VerticalLayoutGroup>([](auto& g) {
                 // The padding reads left, right, top, bottom. The first child is at x = 10 and y
                 // = 400 - 20 - 50 = 330, the next at 330 - 5 - 60 = 265. The two children left
                 // out add neither height nor spacing, so the last is at 265 - 5 - 40 = 220.
                 g.padding = {10, 0, 20, 0};
                 g.spacing = 5;
             });
         },
         {{{100, 50}}, {{120, 60}}, {{30, 30}, false}, {{30, 30}, true, true}, {{80, 40}}},
         {{10, 330, 100, 50}, {10, 265, 120, 60}, {10, 220, 80, 40}}},
        {"column filling the width",
         [](GameObject* go) {
             return go->AddComponent<VerticalLayoutGroup>([](auto& g) {
                 g.padding = {10, 0, 0, 0};
                 // Both children become 300 - 10 = 290 wide, while their heights stay their own.
                 g.childControlWidth = g.childForceExpandWidth = true;
             });
         },
         {{{100, 50}}, {{120, 60}}},
         {{10, 350, 290, 50}, {10, 290, 290, 60}}},
        {"centred row",
         [](GameObject* go) {
             return go->AddComponent<HorizontalLayoutGroup>([](auto& g) {
                 g.spacing = 10;
                 // The row is 50 + 10 + 50 = 110 wide and starts at (300 - 110) / 2 = 95. Each
                 // child is centred on its own height: (400 - 50) / 2 = 175 and (400 - 100) / 2 =
                 // 150.
                 g.childAlignment = TextAnchor::MiddleCenter;
             });
         },
         {{{50, 50}}, {{50, 100}}},
         {{95, 175, 50, 50}, {155, 150, 50, 100}}},
        {"grid of three columns",
         [](GameObject* go) {
             return go->AddComponent<GridLayoutGroup>([](GridLayoutGroup& g) {
                 g.cellSize = {100, 50};
                 g.spacing = {10, 5};
                 g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                 // Three columns need 320, more than the group's 300, and are kept all the same.
                 // The inactive sixth child leaves no gap, so the seventh takes the last cell at
                 // (220, 295).
                 g.constraintCount = 3;
             });
         },
         {{{1, 1}}, {{1, 1}}, {{1, 1}}, {{1, 1}}, {{1, 1}}, {{9, 9}, false}, {{1, 1}}},
         {{0, 350, 100, 50},
          {110, 350, 100, 50},
          {220, 350, 100, 50},
          {0, 295, 100, 50},
          {110, 295, 100, 50},
          {220, 295, 100, 50}}},
        {"grid as wide as fits",
         [](GameObject* go) {
             // Without a constraint the width decides: two cells take 290 of 300, a third would
             // need 440, so the third child starts a new row. The children's own size of 1 x 1
             // gives way to the cell size.
             return go->AddComponent<GridLayoutGroup>([](GridLayoutGroup& g) {
                 g.cellSize = {140, 100};
                 g.spacing = {10, 0};
             });
         },
         {{{1, 1}}, {{1, 1}}, {{1, 1}}},
         {{0, 300, 140, 100}, {150, 300, 140, 100}, {0, 200, 140, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameObject* go = Box("group", canvas, 0, 0, 300, 400);
        c.make(go);
        std::vector<RectTransform*> placed;
        for (const Child& ch : c.children) {
            GameObject* k = Box("child", go, 0, 0, ch.size.x, ch.size.y);
            if (!ch.active) k->SetActive(false);
            if (ch.ignored) k->AddComponent<LayoutElement>()->ignoreLayout = true;
            // Kept in order of creation, which is the order of the expected rectangles.
            if (ch.active && !ch.ignored) placed.push_back(k->GetComponent<RectTransform>());
        }
        // The children are complete before this Step, which runs the layout.
        Step();
        // Stops here on a mismatch, as the loop below indexes both lists with the same i.
        ASSERT_EQ(placed.size(), c.expected.size());
        for (size_t i = 0; i < placed.size(); ++i)
            ExpectRect(placed[i]->RectInParent(), c.expected[i]);
    }
}

TEST_F(UiLayoutTest, ContentSizeFitterGrowsWithTheRows) {
    GameObject* content = Box("content", canvas, 0, 0, 300, 10);
    content->AddComponent<VerticalLayoutGroup>([](auto& g) {
        g.padding = {0, 0, 5, 5};
        g.spacing = 10;
    });
    // Only the vertical fit is set, so the width of 300 must survive.
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Box("row", content, 0, 0, 300, 40);
    Step();
    // Three rows of 40, two gaps of 10 and padding of 5 + 5 make 150, replacing the initial height
    // of 10.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->size().y, 150);
    // A row added after the first layout must be noticed: 160 + 30 + 10 = 200.
    Box("row", content, 0, 0, 300, 40);
    Step();
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->size().y, 200);
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->size().x, 300) << "width left alone";
}
