/*
 * Moves a simulated pointer over a control and checks what the shared tooltip shows, where it
 * stands and when it goes away. The handler on the control reacts to the pointer and passes its
 * text on to the one Tooltip in the scene, so tests look at both ends. The last test needs no
 * scene and checks only how slider values become text.
 */
#include <string>

#include "../UiTestUtil.h"
#include "app/UiTemplates.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/projects/SliderTooltipHandler.h"
#include "ui/projects/Tooltip.h"
#include "ui/projects/TooltipHandler.h"

using namespace Corvane::Designer;
using engine::GameObject;
using engine::Vector2;

namespace {

// Puts one tooltip layer and one button on the canvas; each test adds the handler it needs to that
// button.
class TooltipTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* layer = engine::Instantiate(Tovrin::TooltipTemplate(), root());
        tooltip = layer->GetComponent<Tooltip>();
        control = ButtonWidget("Delete", root(), {-200, 0}, {120, 60});
    }
    std::string Shown() const { return tooltip->CurrentText(); }
    bool BackgroundActive() const { return tooltip->background->activeSelf(); }

    Tooltip* tooltip = nullptr;
    GameObject* control = nullptr;
};

}  // namespace

TEST_F(TooltipTest, HoveringWithAMouseShowsTheTextInCapitalsBesideThePointer) {
    auto* handler =
        control->AddComponent<TooltipHandler>([](TooltipHandler& h) { h.text = "delete item"; });
    MoveMouse(CenterOnScreen(control));
    EXPECT_TRUE(handler->handled);
    EXPECT_EQ(Shown(), "DELETE ITEM");
    EXPECT_TRUE(BackgroundActive());
    auto* bg = tooltip->background->GetComponent<engine::ui::RectTransform>();
    const Vector2 pointer = CenterOnScreen(control);
    // Compares the background's position, not its centre or corner, with the pointer plus the
    // tooltip's own offset.
    EXPECT_EQ(Vector2(bg->position()), pointer + tooltip->offset);

    MoveMouse(pointer + Vector2(5, 3));
    EXPECT_EQ(Vector2(bg->position()), pointer + Vector2(5, 3) + tooltip->offset) << "follows";

    MoveMouse({700, 500});
    EXPECT_FALSE(handler->handled);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(BackgroundActive());
}

TEST_F(TooltipTest, StaysOnScreenNearTheRightAndBottomEdges) {
    control->GetComponent<engine::ui::RectTransform>()->anchoredPosition = {360, -280};
    control->AddComponent<TooltipHandler>([](TooltipHandler& h) { h.text = "a long tooltip"; });
    // Leaves 5 pixels to the right edge at 800 and 5 to the bottom at 0, hardly room for a text
    // this long.
    MoveMouse({795, 5});
    ASSERT_EQ(Shown(), "A LONG TOOLTIP");
    engine::ui::Rect r =
        tooltip->background->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_LE(r.xMax(), 800.0f);
    EXPECT_GE(r.yMin(), 0.0f);
}

TEST_F(TooltipTest, ATouchScreenShowsNothingAndAHiddenControlTakesItsTooltipAway) {
    auto* handler =
        control->AddComponent<TooltipHandler>([](TooltipHandler& h) { h.text = "rotate"; });
    engine::Input::SetMousePresent(false);
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, CenterOnScreen(control));
    Step();
    // The handler does notice the touch; it is the missing mouse that keeps the text away.
    EXPECT_TRUE(handler->handled);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(BackgroundActive());
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, CenterOnScreen(control));
    Step();

    // The mouse comes back to show that the same handler works again, and to have a tooltip up
    // before the control is hidden.
    engine::Input::SetMousePresent(true);
    MoveMouse(CenterOnScreen(control));
    ASSERT_EQ(Shown(), "ROTATE");
    // The pointer stays where it is, so the tooltip has to go without the pointer leaving.
    control->SetActive(false);
    Step();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(BackgroundActive());
}

TEST_F(TooltipTest, ASliderShowsItsValueWithItsUnitWhileHovered) {
    auto* slider =
        control->AddComponent<engine::ui::Slider>([](engine::ui::Slider& s) { s.maxValue = 10; });
    slider->SetValue(1.5f);
    auto* handler = control->AddComponent<SliderTooltipHandler>(
        [](SliderTooltipHandler& h) { h.suffix = " m"; });
    Step();
    EXPECT_EQ(Shown(), "") << "not hovered";
    MoveMouse(CenterOnScreen(control));
    Step();
    EXPECT_EQ(handler->text, "1.50 m");
    EXPECT_EQ(Shown(), "1.50 m");
    // The value changes under a resting pointer, so the text must be refreshed by the frame and
    // not by movement.
    slider->SetValue(2.25f);
    Step();
    EXPECT_EQ(Shown(), "2.25 m");
}

TEST(SliderTooltipFormatTest, WritesNumbersByPattern) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // Halves round away from zero (0.125 gives 0.13), a value that rounds to zero loses its minus
    // sign, "#" leaves out digits that are not needed, and an empty pattern gives two decimals.
    const Case cases[] = {
        {1.5, "0.00", "1.50"},
        {2.0, "0.0", "2.0"},
        {0.125, "0.00", "0.13"},
        {3.0, "0.##", "3"},
        {3.1, "0.##", "3.1"},
        {0.5, "#.##", ".5"},
        {1234.5, "#,##0.0", "1,234.5"},
        {-2.345, "0.00", "-2.35"},
        {-0.004, "0.00", "0.00"},
        {7.0, "00", "07"},
        {2.5, "F1", "2.5"},
        {12345.678, "N2", "12,345.68"},
        {1.0, "", "1.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SliderTooltipHandler::FormatNumber(c.value, c.format), c.text)
            << c.value << " with '" << c.format << "'";
}
