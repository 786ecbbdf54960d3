/*
 * Tests the replay script parser from both sides. One script of valid lines is parsed and
 * compared, entry by entry, with a hand-written list of commands; a table of faulty scripts must
 * be refused with an error that names the line. Both tests hand ParseReplayScript a script and an
 * error string and read the result as false when parsing failed. They share no state, but the
 * expected entries lean on the default values of ReplayCommand, so a changed default can break
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ReplayScript.h"

using Tovrin::ReplayCommand;
using Kind = ReplayCommand::Kind;
using engine::KeyCode;

namespace {

// Fields other than the kind and the line keep the defaults of ReplayCommand, so an expected entry
// spells out just what its script line sets.
ReplayCommand Cmd(Kind kind, int line) {
    ReplayCommand c;
    c.kind = kind;
    c.line = line;
    return c;
}

}  // namespace

TEST(ReplayParseTest, ReadsEveryCommandWithItsLine) {
    const std::string script =
        "# a comment\n"
        "\n"
        "wait 0.5\n"
        "frames 3\n"
        "   tap 10 20.5   \n"
        "drag 1 2 3 4 0.25\n"
        "rdrag 5 6 7 8 0\n"
        "scroll 640 400 -2.5\n"
        "pinch 640 400 0.5 0.3\n"
        "key ctrl+s\n"
        "key +\n"
        "key ctrl+shift++\n"
        "key Escape\n"
        "click \"Top view\"\n"
        "click Reset camera\n"
        "type \"say \\\"hi\\\" \\\\ bye\"\n"
        "type \"\"\n"
        "shot start.png\n"
        "shot top\n"
        "rclick 30 40\n"
        "hold 50 60 0.75\n"
        "tap-world -1.5 2\n"
        "drag-world 0 0 4 -3 0.5\n"
        "touch-tap 70 80\n"
        "touch-drag 1 2 3 4 0.2\n"
        "hold-key w 2\n"
        "hold-key shift+Up 0.5\n"
        "timing begin\n"
        "timing end drag.json\n"
        "timing   begin\n"
        "timing end drag\n"
        "close\n"
        "close signal\n"
        "quit\r\n";
    std::vector<ReplayCommand> want;
    // Entries must be added in script order, because the result is compared index by index.
    auto add = [&](Kind k, int line, auto&& fill) {
        ReplayCommand c = Cmd(k, line);
        fill(c);
        want.push_back(c);
    };
    add(Kind::Wait, 3, [](ReplayCommand& c) { c.seconds = 0.5f; });
    add(Kind::Frames, 4, [](ReplayCommand& c) { c.frames = 3; });
    add(Kind::Tap, 5, [](ReplayCommand& c) { c.from = {10.0f, 20.5f}; });
    add(Kind::Drag, 6, [](ReplayCommand& c) {
        c.from = {1.0f, 2.0f};
        c.to = {3.0f, 4.0f};
        c.seconds = 0.25f;
    });
    add(Kind::RightDrag, 7, [](ReplayCommand& c) {
        c.from = {5.0f, 6.0f};
        c.to = {7.0f, 8.0f};
    });
    add(Kind::Scroll, 8, [](ReplayCommand& c) {
        c.from = {640.0f, 400.0f};
        c.amount = -2.5f;
    });
    add(Kind::Pinch, 9, [](ReplayCommand& c) {
        c.from = {640.0f, 400.0f};
        c.amount = 0.5f;
        c.seconds = 0.3f;
    });
    add(Kind::Key, 10, [](ReplayCommand& c) { c.keys = {KeyCode::LeftControl, KeyCode::S}; });
    // A plus sign both joins keys and is a key. Alone it is Plus, and in ctrl+shift++ the first
    // two signs join while the last is the key, so cutting the name at each plus sign would not
    // do.
    add(Kind::Key, 11, [](ReplayCommand& c) { c.keys = {KeyCode::Plus}; });
    add(Kind::Key, 12, [](ReplayCommand& c) {
        c.keys = {KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Plus};
    });
    add(Kind::Key, 13, [](ReplayCommand& c) { c.keys = {KeyCode::Escape}; });
    add(Kind::Click, 14, [](ReplayCommand& c) { c.text = "Top view"; });
    add(Kind::Click, 15, [](ReplayCommand& c) { c.text = "Reset camera"; });
    add(Kind::Type, 16, [](ReplayCommand& c) { c.text = "say \"hi\" \\ bye"; });
    // Typing an empty text is allowed, while a click on an empty label is refused in the next
    // test.
    add(Kind::Type, 17, [](ReplayCommand&) {});
    add(Kind::Shot, 18, [](ReplayCommand& c) { c.text = "start.png"; });
    // A shot name without an extension gets .png: top becomes top.png, and start.png stays as it
    // is.
    add(Kind::Shot, 19, [](ReplayCommand& c) { c.text = "top.png"; });
    add(Kind::RightClick, 20, [](ReplayCommand& c) { c.from = {30.0f, 40.0f}; });
    // A hold is stored with both ends at the same point, so to has to be set as well as from.
    add(Kind::Hold, 21, [](ReplayCommand& c) {
        c.from = c.to = {50.0f, 60.0f};
        c.seconds = 0.75f;
    });
    add(Kind::TapWorld, 22, [](ReplayCommand& c) { c.from = {-1.5f, 2.0f}; });
    add(Kind::DragWorld, 23, [](ReplayCommand& c) {
        c.to = {4.0f, -3.0f};
        c.seconds = 0.5f;
    });
    add(Kind::TouchTap, 24, [](ReplayCommand& c) { c.from = {70.0f, 80.0f}; });
    add(Kind::TouchDrag, 25, [](ReplayCommand& c) {
        c.from = {1.0f, 2.0f};
        c.to = {3.0f, 4.0f};
        c.seconds = 0.2f;
    });
    add(Kind::HoldKey, 26, [](ReplayCommand& c) {
        c.keys = {KeyCode::W};
        c.seconds = 2.0f;
    });
    add(Kind::HoldKey, 27, [](ReplayCommand& c) {
        c.keys = {KeyCode::LeftShift, KeyCode::UpArrow};
        c.seconds = 0.5f;
    });
    add(Kind::TimingBegin, 28, [](ReplayCommand&) {});
    add(Kind::TimingEnd, 29, [](ReplayCommand& c) { c.text = "drag.json"; });
    // The second pair repeats the first with extra spaces between the words and no extension, and
    // must give the same kinds and the same file name, drag.json.
    add(Kind::TimingBegin, 30, [](ReplayCommand&) {});
    add(Kind::TimingEnd, 31, [](ReplayCommand& c) { c.text = "drag.json"; });
    add(Kind::Close, 32, [](ReplayCommand&) {});
    add(Kind::EndSignal, 33, [](ReplayCommand&) {});
    // This line ends in a carriage return and a newline; the return must not become part of the
    // word.
    add(Kind::Quit, 34, [](ReplayCommand&) {});

    std::string error;
    auto parsed = Tovrin::ParseReplayScript(script, error);
    // Both checks stop the test, since the loop below dereferences the result and indexes it by
    // the size of want.
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ((*parsed)[i], want[i]) << "command " << i;
}

TEST(ReplayParseTest, ABadLineStopsTheRunNamingItsNumber) {
    struct Row {
        std::string script;
        std::string message;
    };
    const Row rows[] = {
        {"# setup\n\nwait 1\njump 3 4\nquit\n", "line 4: unknown command 'jump'"},
        {"Wait 1\n", "line 1: unknown command 'Wait'"},
        {"wait\n", "line 1: expected 'wait SECONDS'"},
        {"wait -1\n", "line 1: expected 'wait SECONDS'"},
        {"wait soon\n", "line 1: expected 'wait SECONDS'"},
        {"wait nan\n", "line 1: expected 'wait SECONDS'"},
        {"frames 1.5\n", "line 1: expected 'frames N'"},
        {"frames -2\n", "line 1: expected 'frames N'"},
        {"tap 1\n", "line 1: expected 'tap X Y'"},
        {"tap 1 2 3\n", "line 1: expected 'tap X Y'"},
        {"drag 1 2 3 4\n", "line 1: expected 'drag X1 Y1 X2 Y2 SECONDS'"},
        {"rdrag 1 2 3 4 -1\n", "line 1: expected 'rdrag X1 Y1 X2 Y2 SECONDS'"},
        {"rdrag 1 2 3 4 0.5 6\n", "line 1: expected 'rdrag X1 Y1 X2 Y2 SECONDS'"},
        {"scroll 1 2\n", "line 1: expected 'scroll X Y AMOUNT'"},
        {"scroll 1 2 inf\n", "line 1: expected 'scroll X Y AMOUNT'"},
        {"pinch 1 2 0 0.5\n", "line 1: expected 'pinch X Y FACTOR SECONDS'"},
        {"pinch 1 2 -2 0.5\n", "line 1: expected 'pinch X Y FACTOR SECONDS'"},
        {"pinch 1 2 2\n", "line 1: expected 'pinch X Y FACTOR SECONDS'"},
        {"pinch 1 2 2 -0.1\n", "line 1: expected 'pinch X Y FACTOR SECONDS'"},
        {"key\n", "line 1: expected 'key NAME'"},
        {"frames 1\nkey ctrl+banana\n", "line 2: unknown key 'ctrl+banana'"},
        {"hold-key w\n", "line 1: expected 'hold-key NAME SECONDS'"},
        {"hold-key w -1\n", "line 1: expected 'hold-key NAME SECONDS'"},
        {"hold-key banana 1\n", "line 1: unknown key 'banana'"},
        {"click\n", "line 1: expected 'click \"LABEL\"'"},
        {"click \"\"\n", "line 1: expected 'click \"LABEL\"'"},
        {"click \"Top view\" extra\n", "line 1: expected 'click \"LABEL\"'"},
        {"type \"open\n", "line 1: a quoted text is not closed"},
        {"shot ../outside.png\n", "line 1: a shot takes a file name, not a path"},
        {"shot sub/dir.png\n", "line 1: a shot takes a file name, not a path"},
        {"quit now\n", "line 1: expected 'quit'"},
        {"close now\n", "line 1: expected 'close'"},
        {"close signal 9\n", "line 1: expected 'close signal'"},
        {"rclick 1\n", "line 1: expected 'rclick X Y'"},
        {"hold 1 2\n", "line 1: expected 'hold X Y SECONDS'"},
        {"hold 1 2 -0.5\n", "line 1: expected 'hold X Y SECONDS'"},
        {"tap-world 1 nan\n", "line 1: expected 'tap-world X Z'"},
        {"tap-world 1 2 3\n", "line 1: expected 'tap-world X Z'"},
        {"drag-world 1 2 3 4\n", "line 1: expected 'drag-world X1 Z1 X2 Z2 SECONDS'"},
        {"drag-world 1 2 3 4 -1\n", "line 1: expected 'drag-world X1 Z1 X2 Z2 SECONDS'"},
        {"touch-tap x 2\n", "line 1: expected 'touch-tap X Y'"},
        {"touch-drag 1 2 3 4 inf\n", "line 1: expected 'touch-drag X1 Y1 X2 Y2 SECONDS'"},
        {"timing\n", "line 1: expected 'timing begin' or 'timing end FILE.json'"},
        {"timing start\n", "line 1: expected 'timing begin' or 'timing end FILE.json'"},
        {"timing begin now\n", "line 1: expected 'timing begin'"},
        {"timing begin\ntiming end\n", "line 2: expected 'timing end FILE.json'"},
        {"timing begin\ntiming end ../t.json\n", "line 2: timing end takes a file name"},
        {"timing begin\ntiming end /tmp/t.json\n", "line 2: timing end takes a file name"},
        {"wait 1\ntiming end t.json\n", "line 2: timing end without timing begin"},
        {"timing begin\nwait 1\ntiming begin\n", "line 3: timing already began on line 1"},
        {"wait 1\ntiming begin\nwait 1\n", "line 2: timing begin without timing end"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(Tovrin::ParseReplayScript(row.script, error)) << row.script;
        // Finding the message at position 0 with rfind means the error starts with it; a match
        // further on does not count.
        EXPECT_EQ(error.rfind(row.message, 0), 0u) << row.script << " gave: " << error;
    }
}
