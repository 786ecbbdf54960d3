#include <algorithm>
#include <cmath>
#include <vector>

#include "../UiTestUtil.h"
#include "ui/menus/E_GenericLeftMenu.h"
#include "ui/menus/GenericLeftMenu.h"

using Corvane::Designer::UI::E_GenericLeftMenu;
using Corvane::Designer::UI::GenericLeftMenu;
using engine::GameObject;
using engine::ui::Button;
using engine::ui::RectTransform;

namespace {

// Writes down the panel's x late in every frame, after the panel moved.
class XRecorder : public engine::Behaviour {
  public:
    std::vector<float>* xs = nullptr;
    void LateUpdate() override { xs->push_back(GetComponent<RectTransform>()->anchoredPosition.x); }
};

// Counts how often the subclass hook runs.
class CountingMenu : public GenericLeftMenu {
  public:
    int builds = 0;
    void BuildMenu() override { ++builds; }
};
class CountingCodeMenu : public E_GenericLeftMenu {
  public:
    int builds = 0;
    void BuildMenu() override { ++builds; }
};

class GenericLeftMenuTest : public UiTest {
  protected:
    // A background button over the screen, the panel above it and the open button in a corner.
    template <class T>
    T* MakeMenu() {
        bg = ButtonWidget("Bg", root(), {0, 0}, {800, 600});
        openBtn = ButtonWidget("Open", root(), {360, 270}, {60, 40});
        panel = Widget("Panel", root(), {0, 0}, {240, 600});
        Widget("Sibling", root(), {0, 0}, {10, 10});
        return panel->AddComponent<T>([&](T& m) {
            m.bgButton = bg->GetComponent<Button>();
            m.openButton = openBtn->GetComponent<Button>();
            // As the scenes of the code-opened panel set it; the plain panel sets it itself.
            m.openingPosSpring.Value = m.closedX;
        });
    }
    float X() const { return panel->GetComponent<RectTransform>()->anchoredPosition.x; }
    float BgAlpha() const { return bg->GetComponent<engine::ui::Image>()->color.a; }
    GameObject *bg = nullptr, *openBtn = nullptr, *panel = nullptr;
};

}  // namespace

TEST_F(GenericLeftMenuTest, StartsClosedWithItsBackgroundHiddenAndBuildsOnce) {
    auto* menu = MakeMenu<CountingMenu>();
    Step();
    EXPECT_FALSE(menu->isOpen);
    EXPECT_EQ(X(), -240.0f);
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(menu->builds, 1);
    EXPECT_EQ(menu->bgButtonImg.get(), bg->GetComponent<engine::ui::Image>());
}

TEST_F(GenericLeftMenuTest, ClosingMidSlideReversesSmoothlyAndHidesTheBackgroundOnArrival) {
    auto* menu = MakeMenu<GenericLeftMenu>();
    Step();
    Click(openBtn);
    EXPECT_TRUE(menu->isOpen);
    EXPECT_TRUE(bg->activeSelf()) << "shown while opening";
    EXPECT_EQ(panel->transform()->GetSiblingIndex(), root()->childCount() - 1);
    Step(6);
    const float midway = X();
    ASSERT_GT(midway, -240.0f);
    ASSERT_LT(midway, 200.0f) << "still sliding";

    // Closed by the background, mid-slide; the panel's x is recorded at the end of every frame.
    std::vector<float> xs;
    panel->AddComponent<XRecorder>()->xs = &xs;
    Click(bg);
    EXPECT_FALSE(menu->isOpen);
    bool sawBgWhileFading = false;
    for (int frame = 0; frame < 240 && bg->activeSelf(); ++frame) {
        if (BgAlpha() > 0.0f) sawBgWhileFading = true;
        Step();
    }
    EXPECT_TRUE(sawBgWhileFading);
    EXPECT_FALSE(bg->activeSelf()) << "hidden once the closing fade arrived";
    EXPECT_EQ(BgAlpha(), 0.0f);
    // Smooth: the speed changes a little per frame, with no jump when the direction turns.
    ASSERT_GT(xs.size(), 10u);
    for (size_t i = 2; i < xs.size(); ++i) {
        const float change = (xs[i] - xs[i - 1]) - (xs[i - 1] - xs[i - 2]);
        EXPECT_LT(std::fabs(change), 6.0f) << "frame " << i;
        EXPECT_GE(xs[i], -240.0f);
    }
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), midway) << "carries on a little first";
    RunFor(2.0f);
    EXPECT_EQ(X(), -240.0f);
}

TEST_F(GenericLeftMenuTest, TheCodeOpenedVariantWiresNoButtons) {
    auto* menu = MakeMenu<CountingCodeMenu>();
    bg->SetActive(false);
    Step();
    EXPECT_EQ(X(), -240.0f);
    EXPECT_EQ(menu->builds, 1);
    openBtn->GetComponent<Button>()->Press();
    EXPECT_FALSE(menu->isOpen);

    menu->Open(false);
    EXPECT_TRUE(menu->isOpen);
    EXPECT_TRUE(bg->activeSelf());
    RunFor(4.0f);
    EXPECT_EQ(X(), 240.0f);
    bg->GetComponent<Button>()->Press();
    EXPECT_TRUE(menu->isOpen) << "the background is not wired either";
    menu->Close();
    RunFor(4.0f);
    EXPECT_EQ(X(), -240.0f);
    EXPECT_FALSE(bg->activeSelf());
}
