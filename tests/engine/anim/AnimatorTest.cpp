/*
 * Steps an Animator with a fixed frame time and reads the values its tracks write. States are
 * added in the set-up callback, Play or the default state starts one, and stepped frames carry it
 * to its end. One test follows a CanvasGroup's alpha, the other a plain float reached through a
 * getter and a setter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::anim;
using namespace engine::ui;

namespace {

constexpr float kDt = 0.05f;

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

}  // namespace

TEST_F(AnimatorTest, FadeStatesDriveTheCanvasGroupAlpha) {
    GameObject* go = CreateUIObject("AlertPopup_test");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* anim = go->AddComponent<Animator>([](Animator& a) {
        a.AddState("FadeIn", 0.25f)
            .tracks.push_back(AnimatorTrack::CanvasGroupAlpha(nullptr, 0, 1));
        a.AddState("Fade-out", 0.25f)
            .tracks.push_back(AnimatorTrack::CanvasGroupAlpha(nullptr, 1, 0));
    });
    std::vector<std::string> finished;
    anim->onStateFinished.Add([&](std::string s) { finished.push_back(s); });
    EXPECT_FALSE(anim->IsPlaying());

    anim->Play("FadeIn");
    EXPECT_EQ(group->alpha, 0) << "the first values are written at once";
    EXPECT_TRUE(anim->IsPlaying("FadeIn"));
    // Two frames are 0.1 s of the 0.25 s state, so alpha is 0.1 / 0.25 = 0.4.
    Application::StepFrames(2, kDt);
    EXPECT_NEAR(group->alpha, 0.4f, 1e-5f);
    // Six frames make 0.3 s, past the end of the state: alpha has to stop at exactly 1 and not
    // overshoot.
    Application::StepFrames(4, kDt);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->currentState(), "FadeIn");

    anim->Play("Fade-out");
    EXPECT_EQ(group->alpha, 1);
    Application::StepFrames(6, kDt);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(finished, (std::vector<std::string>{"FadeIn", "Fade-out"}));

    anim->Play("Missing");
    EXPECT_EQ(anim->currentState(), "Fade-out") << "an unknown state changes nothing";
}

TEST_F(AnimatorTest, TracksWithoutAStartTakeTheCurrentValue) {
    GameObject* go = CreateUIObject("panel");
    float level = 0.6f;
    auto* anim = go->AddComponent<Animator>([&](Animator& a) {
        // With std::nullopt as its start the track reads level through the getter, so it runs from
        // 0.6 to 0.
        AnimatorTrack t = AnimatorTrack::Float(
            nullptr, [&] { return level; }, [&](float v) { level = v; }, std::nullopt, 0);
        t.ease = tween::Ease::InSine;
        a.AddState("Drain", 1).tracks.push_back(t);
        a.defaultState = "Drain";
    });
    EXPECT_TRUE(anim->IsPlaying("Drain")) << "the default state plays when enabled";
    // Half of the 1 s state: InSine gives about 0.293 at 0.5, which leaves 0.6 * 0.707, or about
    // 0.424.
    Application::StepFrames(10, kDt);
    EXPECT_NEAR(level, 0.6f * (1 - tween::Evaluate(tween::Ease::InSine, 0.5f)), 1e-5f);
    Application::StepFrames(10, kDt);
    EXPECT_EQ(level, 0);
}
