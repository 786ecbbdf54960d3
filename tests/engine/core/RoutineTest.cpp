/*
 * Checks when coroutines and delayed calls resume, and what stops them. The fixture's probe owns
 * every routine, and frames of 0.1 s are stepped by hand so that each wait can be matched to a
 * definite time. Destroying the owner ends both kinds, while deactivating its object ends
 * coroutines only.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        Probe::log.clear();
        probe = AddProbe(GameObject::Create("owner"), "p");
        // Gets Start out of the way and puts the clock at 0.1 s, the base for the times given in
        // the tests.
        Application::Step(0.1f);
        Probe::log.clear();
    }
    void TearDown() override { Application::Reset(); }
    Probe* probe = nullptr;
};

// Holds the caller's vector by reference across its waits, so the vector must live as long as the
// routine may resume.
Coroutine Sequence(std::vector<std::string>& out) {
    out.push_back("begin");
    co_await NextFrame{};
    out.push_back("next frame");
    co_await WaitForSeconds{0.5f};
    out.push_back("after 0.5 s");
    co_await WaitForEndOfFrame{};
    out.push_back("end of frame");
}
}  // namespace

TEST_F(RoutineTest, WaitsResumeOnTheRightFrames) {
    std::vector<std::string> out;
    probe->StartCoroutine(Sequence(out));
    EXPECT_EQ(out, (std::vector<std::string>{"begin"})) << "runs at once until the first wait";
    Application::Step(0.1f);  // t = 0.2
    EXPECT_EQ(out.back(), "next frame");
    // The 0.5 s wait began at 0.2, so it is due at 0.7.
    for (int i = 0; i < 4; ++i) Application::Step(0.1f);  // t = 0.6, 0.1 short of the wake time
    EXPECT_EQ(out.back(), "next frame");
    Probe::log.clear();
    probe->onUpdate = [&](Probe&) { out.push_back("update"); };
    Application::Step(0.1f);  // t = 0.7: wakes after Update, reaches the end-of-frame wait
    EXPECT_EQ(out, (std::vector<std::string>{"begin", "next frame", "update", "after 0.5 s",
                                             "end of frame"}));
}

TEST_F(RoutineTest, InvokeFiresOnceAfterItsDelay) {
    int calls = 0;
    // Asked for at 0.1 and due at 0.6: four steps reach only 0.5, the fifth reaches it.
    probe->Invoke([&] { ++calls; }, 0.5f);
    for (int i = 0; i < 4; ++i) Application::Step(0.1f);
    EXPECT_EQ(calls, 0);
    Application::Step(0.1f);
    EXPECT_EQ(calls, 1);
    Application::RunFor(1.0f, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    std::vector<std::string> out;
    int calls = 0;
    probe->StartCoroutine(Sequence(out));
    probe->Invoke([&] { ++calls; }, 0.2f);
    // Both the waiting routine and the pending call belong to the probe and go with it, so a
    // further second changes nothing.
    DestroyImmediate(probe->gameObject());
    Application::RunFor(1.0f, 0.1f);
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButNotInvokes) {
    std::vector<std::string> out;
    int calls = 0;
    probe->StartCoroutine(Sequence(out));
    probe->Invoke([&] { ++calls; }, 0.2f);
    probe->gameObject()->SetActive(false);
    Application::RunFor(1.0f, 0.1f);
    // The routine stays at "begin", its first wait never resuming, while the delayed call still
    // fires once.
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(calls, 1);
}
