/*
 * Drives tweens by stepping the application clock by hand and checks the values they write, their
 * completion callbacks and how they end. A tween starts with a call such as FadeTo, is set up
 * through the handle that call returns, and moves on only as frames are stepped. Running tweens
 * are shared state that ActiveTweenCount sees as a whole, so the fixture resets the application
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::tween;

namespace {

// Seconds per frame. Durations and delays are multiples of it, so the expected values fall on
// whole frames.
constexpr float kDt = 0.1f;

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

}  // namespace

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndBendAsNamed) {
    struct Case {
        Ease ease;
        float half;  // progress at half time
    };
    // The values follow from the curves: InQuad is 0.5 squared, OutQuad is 1 - 0.25, InCubic is
    // 0.5 cubed, and the sines meet the root of one half at 45 degrees.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, because a finished tween has to land on its target and
        // not near it.
        EXPECT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_EQ(Evaluate(c.ease, 1), 1);
        EXPECT_EQ(Evaluate(c.ease, 2), 1) << "clamped";
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "overshoots before settling";
    // The in-out curves all pass 0.5 at half time, just as Linear does. A quarter of the way in
    // they part: InOutSine gives about 0.146 where Linear gives 0.25.
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.25f), (1 - std::sqrt(0.5f)) / 2, 1e-5f);
}

TEST_F(TweenTest, EachPropertyEndsExactlyOnItsTarget) {
    struct Case {
        const char* name;
        std::function<Tween(GameObject*)> start;
        std::function<bool(GameObject*)> atTarget;
    };
    const Case cases[] = {
        {"graphic colour",
         [](GameObject* go) {
             return ColorTo(go->GetComponent<Image>(), Color(0.2f, 0.4f, 0.6f, 0.8f), 0.3f);
         },
         [](GameObject* go) {
             return go->GetComponent<Image>()->color == Color(0.2f, 0.4f, 0.6f, 0.8f);
         }},
        {"graphic alpha",
         [](GameObject* go) { return FadeTo(go->GetComponent<Image>(), 0.3f, 0.3f); },
         [](GameObject* go) { return go->GetComponent<Image>()->color == Color(1, 1, 1, 0.3f); }},
        {"group alpha",
         [](GameObject* go) { return FadeTo(go->GetComponent<CanvasGroup>(), 0.3f, 0.3f); },
         [](GameObject* go) { return go->GetComponent<CanvasGroup>()->alpha == 0.3f; }},
        {"anchored position",
         [](GameObject* go) {
             return AnchorPosTo(go->GetComponent<RectTransform>(), {-240, 17.5f}, 0.3f);
         },
         [](GameObject* go) {
             return go->GetComponent<RectTransform>()->anchoredPosition == Vector2(-240, 17.5f);
         }},
        {"rotation",
         [](GameObject* go) {
             return RotateTo(go->transform(), {0, 0, 90}, 0.3f);
         },
         [](GameObject* go) { return go->transform()->rotation() == Euler(0, 0, 90); }},
        {"local scale",
         [](GameObject* go) {
             return ScaleTo(go->transform(), {2, 0.5f, 1}, 0.3f);
         },
         [](GameObject* go) { return go->transform()->localScale == Vector3(2, 0.5f, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = CreateUIObject(c.name);
        go->AddComponent<Image>();
        go->AddComponent<CanvasGroup>();
        int completed = 0;
        Tween t = c.start(go).SetEase(Ease::OutSine).OnComplete([&] { ++completed; });
        // One frame of 0.1 s into a tween of 0.3 s: under way, but not there yet.
        Application::Step(kDt);
        EXPECT_FALSE(c.atTarget(go));
        EXPECT_TRUE(t.IsActive());
        // Brings the time to 0.4 s, a frame more than needed, so rounding in the summed steps
        // cannot leave the tween just short of its end.
        Application::StepFrames(3, kDt);
        EXPECT_TRUE(c.atTarget(go));
        EXPECT_FALSE(t.IsActive());
        // Further frames would show a callback that is called again after the end.
        Application::StepFrames(2, kDt);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheOld) {
    GameObject* go = CreateUIObject("panel");
    auto* group = go->AddComponent<CanvasGroup>();
    int firstDone = 0, secondDone = 0;
    FadeTo(group, 0, 1).OnComplete([&] { ++firstDone; });
    ScaleTo(go->transform(), Vector3(3), 1);
    Application::StepFrames(5, kDt);
    // Half of the one second has passed with the default ease, so alpha is halfway from 1 to 0.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);

    FadeTo(group, 1, 0.4f).OnComplete([&] { ++secondDone; });
    EXPECT_EQ(ActiveTweenCount(), 2) << "the scale tween is another property";
    Application::StepFrames(2, kDt);
    // The new tween runs from 0.5 to 1 in 0.4 s, so 0.2 s in it stands at 0.75. Starting again
    // from 1 or from 0 would give another value.
    EXPECT_NEAR(group->alpha, 0.75f, 1e-5f) << "carries on from where the old one left it";
    Application::StepFrames(5, kDt);
    EXPECT_EQ(group->alpha, 1);
    // A replaced tween does not count as complete, so its callback stays silent.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    // Twelve frames, 1.2 s, have passed since the scale tween began, so it ran to its end
    // undisturbed by the change of alpha.
    EXPECT_EQ(go->transform()->localScale, Vector3(3));
}

TEST_F(TweenTest, DelayWaitsAndADestroyedTargetStopsTheTween) {
    GameObject* go = CreateUIObject("panel");
    auto* image = go->AddComponent<Image>();
    int done = 0;
    ColorTo(image, Color::black(), 0.2f).SetDelay(0.2f).OnComplete([&] { ++done; });
    // These two frames use up the delay exactly. The third is the first to move the colour, half
    // of the 0.2 s duration.
    Application::StepFrames(2, kDt);
    EXPECT_EQ(image->color, Color::white()) << "still waiting";
    Application::Step(kDt);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-5f);
    EXPECT_TRUE(IsTweening(image));

    // The tween is halfway when its target goes. The frames that follow must neither write to the
    // image nor report completion.
    DestroyImmediate(go);
    Application::StepFrames(5, kDt);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(ActiveTweenCount(), 0);

    // Kill with completion jumps to the end.
    GameObject* other = CreateUIObject("other");
    Tween t = ScaleTo(other->transform(), Vector3(2), 5).OnComplete([&] { ++done; });
    // No frame is stepped after this: the end value and the callback both have to come from the
    // call itself.
    t.Kill(true);
    EXPECT_EQ(other->transform()->localScale, Vector3(2));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
}
