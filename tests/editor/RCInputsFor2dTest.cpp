/*
 * Feeds touches and mouse buttons to the 2D input tracker and checks the static flags it
 * publishes, frame by frame. A reader component records the flags once per frame, and the tests
 * compare that record with the injected sequence. Since each helper call injects one event and
 * steps one frame, the index into the record matches the order of the calls. A small panel in the
 * corner serves as the interface on which touches must be ignored.
 */
#include <gtest/gtest.h>

#include "editor/RCInputsFor2d.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/CornerPanel.h"

using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using Tovrin::RCInputsFor2d;

namespace {

// What the flags read in one frame, taken by a component that runs after the finger tracking.
struct Seen {
    bool down, drag, up;
    Vector2 pos;
};

class FlagReader : public engine::Behaviour {
  public:
    // One entry per stepped frame, copied at once because the flags are static and the next frame
    // overwrites them.
    std::vector<Seen> frames;
    void Update() override {
        frames.push_back({RCInputsFor2d::touchDown, RCInputsFor2d::touchDrag,
                          RCInputsFor2d::touchUp, RCInputsFor2d::pos});
    }
};

class RCInputsFor2dTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        Input::SetScreenSize(800, 600);
        // A button-sized panel in the bottom left corner.
        support::MakeCornerPanel({100.0f, 100.0f});
        // Added before the reader, which has to see the flags of the current frame and not those
        // of the one before.
        GameObject::Create("Inputs")->AddComponent<RCInputsFor2d>();
        reader = GameObject::Create("Reader")->AddComponent<FlagReader>();
        Step();
        // Drops the frame used for setting up, so that `frames[0]` belongs to the first event of
        // the test.
        reader->frames.clear();
    }
    void TearDown() override { Application::Reset(); }
    static void Step() { Application::Step(0.02f); }
    static void Finger(int id, TouchPhase phase, Vector2 at) {
        Input::InjectTouch(id, phase, at);
        Step();
    }
    // Looks at the whole record, because a tap shows for a single frame and would be missed by
    // reading the flag at the end.
    bool AnyTap() const {
        for (const Seen& s : reader->frames)
            if (s.up) return true;
        return false;
    }
    FlagReader* reader = nullptr;
};

TEST_F(RCInputsFor2dTest, ATapIsDownForOneFrameHeldThenUpForOneFrame) {
    Finger(0, TouchPhase::Began, {400, 300});
    Finger(0, TouchPhase::Moved, {420, 310});
    Finger(0, TouchPhase::Ended, {420, 310});
    Step();
    ASSERT_EQ(reader->frames.size(), 4u);
    const auto& f = reader->frames;
    // The first frame counts as down and as drag together, while in the lift frame drag is already
    // off.
    EXPECT_TRUE(f[0].down && f[0].drag && !f[0].up);
    EXPECT_TRUE(!f[1].down && f[1].drag && !f[1].up);
    EXPECT_EQ(f[1].pos, Vector2(420, 310));
    EXPECT_TRUE(!f[2].down && !f[2].drag && f[2].up);
    EXPECT_TRUE(!f[3].down && !f[3].drag && !f[3].up);
}

TEST_F(RCInputsFor2dTest, LiftsThatAreNoTaps) {
    // A finger that starts on the interface is ignored, even when dragged off it.
    Finger(0, TouchPhase::Began, {50, 50});
    Finger(0, TouchPhase::Moved, {400, 300});
    Finger(0, TouchPhase::Ended, {400, 300});
    EXPECT_FALSE(AnyTap());
    // Still zero although the finger went to (400, 300): an ignored finger does not hand over its
    // position.
    EXPECT_EQ(RCInputsFor2d::pos, Vector2(0, 0));

    // A pinch: once two fingers touch, the tracked finger's lift is swallowed.
    Finger(0, TouchPhase::Began, {400, 300});
    Finger(1, TouchPhase::Began, {500, 300});
    // The second finger ends the tracking at once, before either finger is lifted.
    EXPECT_FALSE(RCInputsFor2d::TouchIsOn());
    // Injected without a step, so both fingers lift within the same frame.
    Input::InjectTouch(1, TouchPhase::Ended, {500, 300});
    Finger(0, TouchPhase::Ended, {400, 300});
    EXPECT_FALSE(AnyTap());

    // The next tap counts again.
    Finger(0, TouchPhase::Began, {400, 300});
    // Shows that the pinch is forgotten once its fingers are gone.
    EXPECT_TRUE(RCInputsFor2d::TouchIsOn());
    Finger(0, TouchPhase::Ended, {400, 300});
    EXPECT_TRUE(AnyTap());
}

// The left button is finger -1: the same flags as a fingertip, and the interface and the other
// buttons are left alone.
TEST_F(RCInputsFor2dTest, TheLeftButtonIsOneMoreFinger) {
    // Sets the position before the button, so that the press is judged at the place where it
    // happens.
    auto mouse = [](int button, bool down, Vector2 at) {
        Input::InjectMousePosition(at);
        Input::InjectMouseButton(button, down);
        Step();
    };
    mouse(0, true, {400, 300});
    EXPECT_EQ(RCInputsFor2d::id, RCInputsFor2d::MouseFinger);
    EXPECT_TRUE(RCInputsFor2d::TouchIsOn());
    // Only the position changes here. The button stays down, which makes this the drag frame.
    Input::InjectMousePosition({420, 310});
    Step();
    mouse(0, false, {420, 310});
    Step();
    ASSERT_EQ(reader->frames.size(), 4u);
    const auto& f = reader->frames;
    EXPECT_TRUE(f[0].down && f[0].drag && !f[0].up);
    EXPECT_TRUE(!f[1].down && f[1].drag && !f[1].up);
    EXPECT_EQ(f[1].pos, Vector2(420, 310));
    EXPECT_TRUE(!f[2].down && !f[2].drag && f[2].up);
    EXPECT_FALSE(RCInputsFor2d::TouchIsOn());
    // The tap above has left an `up` in the record, which `AnyTap` would find again below.
    reader->frames.clear();

    // Pressed on the panel and released off it: the place of the press decides.
    mouse(0, true, {50, 50});
    mouse(0, false, {400, 300});
    mouse(1, true, {400, 300});
    mouse(1, false, {400, 300});
    EXPECT_FALSE(AnyTap()) << "a press on the interface and the right button are no taps";
    EXPECT_EQ(RCInputsFor2d::id, RCInputsFor2d::None);
}

}  // namespace
