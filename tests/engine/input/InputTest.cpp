/*
 * Drives the input state the way a main loop would: events are injected, a frame is begun, and the
 * state is then queried. Injected events stay buffered until the frame begins, and a change that
 * would hide an earlier one from the same frame is held back for the next. The tests follow keys,
 * mouse buttons, pointer, text and touches across frames on a clock they advance themselves. A
 * separate test maps key names to key codes and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"

using namespace engine;

namespace {
// Input is reached through static calls, so its state outlives a test. Resetting before and after
// keeps one test's keys, touches and screen settings from leaking into the next or into other
// suites.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // One frame later on the loop's clock.
    void Frame() { Input::BeginFrame(now += 1.0f / 60.0f); }

    // Held, down, up of a key in the current frame.
    static std::string KeyState(KeyCode k) {
        // Builds a three-letter picture of a key, so one comparison covers all three queries:
        // "HD-" in the frame it goes down, "H--" while held, "--U" in the frame it is released.
        return std::string(Input::GetKey(k) ? "H" : "-") + (Input::GetKeyDown(k) ? "D" : "-") +
               (Input::GetKeyUp(k) ? "U" : "-");
    }

    // Time in seconds handed to BeginFrame. Each test gets a fresh fixture, so it restarts at 0;
    // tests may push it forward between frames to let time pass.
    float now = 0.0f;
};
}  // namespace

TEST_F(InputTest, KeyAndButtonDownHeldUpAcrossFrames) {
    Input::InjectKey(KeyCode::S, true);
    Input::InjectMouseButton(0, true);
    EXPECT_EQ(KeyState(KeyCode::S), "---") << "nothing changes before the frame begins";

    // One entry per frame. The press is already waiting before frame 0 and the release is injected
    // before frame 2, where the key is no longer held but reports up once.
    const char* expected[] = {"HD-", "H--", "--U", "---"};
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 2) {
            Input::InjectKey(KeyCode::S, false);
            Input::InjectMouseButton(0, false);
        }
        Frame();
        EXPECT_EQ(KeyState(KeyCode::S), expected[frame]) << frame;
        // The left button is also visible as a key code and must go through the same states.
        EXPECT_EQ(KeyState(KeyCode::Mouse0), expected[frame]) << frame;
        EXPECT_EQ(Input::GetMouseButtonDown(0), frame == 0);
        EXPECT_EQ(Input::GetMouseButton(0), frame < 2);
        EXPECT_EQ(Input::GetMouseButtonUp(0), frame == 2);
        EXPECT_EQ(Input::anyKey(), frame < 2);
        EXPECT_EQ(Input::anyKeyDown(), frame == 0);
    }
    // Buttons outside 0..2 and KeyCode::None are never pressed.
    Input::InjectMouseButton(5, true);
    Input::InjectKey(KeyCode::None, true);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(5) || Input::GetKey(KeyCode::None) || Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenInTwoFramesInOrder) {
    // Ctrl+S typed faster than a frame: the chord must still be whole in the frame S goes down.
    for (auto [key, down] : {std::pair{KeyCode::LeftControl, true},
                             {KeyCode::S, true},
                             {KeyCode::S, false},
                             {KeyCode::LeftControl, false}})
        Input::InjectKey(key, down);
    Input::InjectMouseButton(1, true);  // injected after the deferred release: waits too
    // S goes down in this frame, so its release has to wait. Everything queued behind that release
    // waits as well, or the order would change: Control would be let go before S was seen.
    Frame();
    EXPECT_EQ(KeyState(KeyCode::S), "HD-");
    EXPECT_TRUE(Input::ControlHeld());
    EXPECT_FALSE(Input::GetMouseButton(1));
    Frame();
    EXPECT_EQ(KeyState(KeyCode::S), "--U");
    EXPECT_EQ(KeyState(KeyCode::LeftControl), "--U");
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Frame();
    EXPECT_EQ(KeyState(KeyCode::S), "---");

    // A repeated press of a held key is no change, so nothing behind it waits.
    Input::InjectKey(KeyCode::RightCommand, true);
    Input::InjectKey(KeyCode::RightCommand, true);
    Input::InjectKey(KeyCode::A, true);
    Frame();
    EXPECT_TRUE(Input::ControlHeld()) << "Command counts as Control";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    Frame();
    EXPECT_EQ(KeyState(KeyCode::RightCommand), "H--");
}

TEST_F(InputTest, PointerTextAndScroll) {
    EXPECT_EQ(Input::screenWidth(), 1280);
    EXPECT_EQ(Input::screenHeight(), 720);
    // Several events of a kind within one frame combine differently: the last position wins,
    // scroll steps add up to 1 + 2 = 3, and text is appended.
    Input::InjectMousePosition({10, 20});
    Input::InjectMousePosition({30, 40});
    Input::InjectScroll({0, 1});
    Input::InjectScroll({0, 2});
    Input::InjectText("h\xC3\xA9");
    Input::InjectText("!");
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    // The two escaped bytes are one accented letter in UTF-8, so multi-byte text must come through
    // unchanged.
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9!");
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0)) << "the pointer stays where it was";
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, TouchPhasesFromBeganToGone) {
    Input::InjectTouch(3, TouchPhase::Began, {100, 100});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Finger 7 is injected before the moves of finger 3, but finger 3 was down first and keeps
    // index 0.
    Input::InjectTouch(7, TouchPhase::Began, {500, 300});
    Input::InjectTouch(3, TouchPhase::Moved, {110, 100});
    Input::InjectTouch(3, TouchPhase::Moved, {115, 90});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, Vector2(115, 90));
    // The movement is measured from the previous frame's position: (115, 90) - (100, 100) = (15,
    // -10).
    EXPECT_EQ(moved.deltaPosition, Vector2(15, -10)) << "moves within a frame add up";
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);

    Input::InjectTouch(3, TouchPhase::Moved, {115, 90});  // reported but not moved
    Input::InjectTouch(7, TouchPhase::Canceled, {500, 300});
    Frame();
    // A move to the position the finger already has counts as no movement.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

    Input::InjectTouch(3, TouchPhase::Ended, {120, 90});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1) << "a cancelled finger is gone after one frame";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 90));
    // An ended touch is still listed in the frame that reports it and disappears with the next
    // one.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // An index past the last touch gives a placeholder with finger id -1 and phase Canceled.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    // Moves of a finger that is not down change nothing.
    Input::InjectTouch(3, TouchPhase::Moved, {1, 1});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickTapIsSeenBeganThenEndedAndCountsRepeats) {
    now = 10.0f;
    Input::InjectTouch(0, TouchPhase::Began, {50, 50});
    Input::InjectTouch(0, TouchPhase::Ended, {52, 50});
    // The second tap starts at (52, 51), right beside the first, so it counts as a repeat.
    Input::InjectTouch(0, TouchPhase::Began, {52, 51});  // the same finger id again, soon after
    Input::InjectTouch(0, TouchPhase::Ended, {52, 51});
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                 TouchPhase::Ended};
    const int taps[] = {1, 1, 2, 2};
    for (int frame = 0; frame < 4; ++frame) {
        // The four events were injected together but affect one finger, so they come out one per
        // frame. The tap count rises when the second touch begins and stays until it ends.
        Frame();
        ASSERT_EQ(Input::touchCount(), 1) << frame;
        EXPECT_EQ(Input::GetTouch(0).phase, phases[frame]) << frame;
        EXPECT_EQ(Input::GetTouch(0).tapCount, taps[frame]) << frame;
    }
    Input::InjectTouch(0, TouchPhase::Began, {400, 50});  // far away: a new first tap
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Input::InjectTouch(0, TouchPhase::Ended, {400, 50});
    Frame();
    // The clock jumps two seconds before the next touch. The position is unchanged, so only the
    // elapsed time can bring the count back to 1.
    now += 2.0f;
    Input::InjectTouch(0, TouchPhase::Began, {400, 50});  // same place, too late
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, ResetDropsStateAndBufferedInput) {
    Input::InjectKey(KeyCode::A, true);
    Input::InjectTouch(1, TouchPhase::Began, {1, 1});
    Frame();
    // B is left in the buffer without a frame, so the reset has to clear both the held state and
    // the events still waiting.
    Input::InjectKey(KeyCode::B, true);
    Input::SetScreenSize(800, 0);
    EXPECT_EQ(Input::screenWidth(), 800);
    EXPECT_EQ(Input::screenHeight(), 1) << "a minimised window is never zero high";
    Input::SetScreenDensity(0.5f);
    EXPECT_EQ(Input::screenDensity(), 1) << "nothing is drawn under a screen pixel";
    Input::SetScreenDensity(2.625f);
    EXPECT_EQ(Input::screenDensity(), 2.625f);
    Input::Reset();
    // A frame is needed here: a B that had survived in the buffer would only show up once the next
    // frame begins.
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::screenWidth(), 1280);
    EXPECT_EQ(Input::screenDensity(), 1);
}

TEST(KeyCodeTest, NamesFromReplayScripts) {
    struct Row {
        const char* name;
        KeyCode key;
    };
    // Names match whatever their case, and a modifier without a side means the left one. The whole
    // name has to match: "ctrl " with a trailing space, "f13" and "10" all give None. The first
    // entry spells out Row so that the type of the list can be deduced from it.
    for (Row r : {Row{"a", KeyCode::A},
                  {"S", KeyCode::S},
                  {"f1", KeyCode::F1},
                  {"F12", KeyCode::F12},
                  {"escape", KeyCode::Escape},
                  {"Esc", KeyCode::Escape},
                  {"return", KeyCode::Return},
                  {"ENTER", KeyCode::Return},
                  {"space", KeyCode::Space},
                  {"ctrl", KeyCode::LeftControl},
                  {"LeftControl", KeyCode::LeftControl},
                  {"rightcontrol", KeyCode::RightControl},
                  {"shift", KeyCode::LeftShift},
                  {"alt", KeyCode::LeftAlt},
                  {"cmd", KeyCode::LeftCommand},
                  {"delete", KeyCode::Delete},
                  {"backspace", KeyCode::Backspace},
                  {"tab", KeyCode::Tab},
                  {"up", KeyCode::UpArrow},
                  {"LeftArrow", KeyCode::LeftArrow},
                  {"7", KeyCode::Alpha7},
                  {"alpha0", KeyCode::Alpha0},
                  {"+", KeyCode::Plus},
                  {"minus", KeyCode::Minus},
                  {"pagedown", KeyCode::PageDown},
                  {"mouse2", KeyCode::Mouse2},
                  {"", KeyCode::None},
                  {"none", KeyCode::None},
                  {"f13", KeyCode::None},
                  {"ctrl ", KeyCode::None},
                  {"10", KeyCode::None},
                  {"\xC3\xA9", KeyCode::None}})
        EXPECT_EQ(KeyCodeFromName(r.name), r.key) << '"' << r.name << '"';

    // Every key's own name leads back to it.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        // Walks the codes by number up to kKeyCodeCount. Two keys sharing a name would fail here,
        // because a name can lead back to only one of them.
        auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    }
}
