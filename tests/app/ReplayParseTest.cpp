#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/Replay.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using Tovrin::ReplayCommand;
using Kind = ReplayCommand::Kind;
using engine::KeyCode;
using engine::Vector2;
namespace fs = std::filesystem;

namespace {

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
        "quit\r\n";
    std::vector<ReplayCommand> want;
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
    add(Kind::Key, 11, [](ReplayCommand& c) { c.keys = {KeyCode::Plus}; });
    add(Kind::Key, 12, [](ReplayCommand& c) {
        c.keys = {KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Plus};
    });
    add(Kind::Key, 13, [](ReplayCommand& c) { c.keys = {KeyCode::Escape}; });
    add(Kind::Click, 14, [](ReplayCommand& c) { c.text = "Top view"; });
    add(Kind::Click, 15, [](ReplayCommand& c) { c.text = "Reset camera"; });
    add(Kind::Type, 16, [](ReplayCommand& c) { c.text = "say \"hi\" \\ bye"; });
    add(Kind::Type, 17, [](ReplayCommand&) {});
    add(Kind::Shot, 18, [](ReplayCommand& c) { c.text = "start.png"; });
    add(Kind::Shot, 19, [](ReplayCommand& c) { c.text = "top.png"; });
    add(Kind::Quit, 20, [](ReplayCommand&) {});

    std::string error;
    auto parsed = Tovrin::ParseReplayScript(script, error);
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
        {"click\n", "line 1: expected 'click \"LABEL\"'"},
        {"click \"\"\n", "line 1: expected 'click \"LABEL\"'"},
        {"click \"Top view\" extra\n", "line 1: expected 'click \"LABEL\"'"},
        {"type \"open\n", "line 1: a quoted text is not closed"},
        {"shot ../outside.png\n", "line 1: a shot takes a file name, not a path"},
        {"shot sub/dir.png\n", "line 1: a shot takes a file name, not a path"},
        {"quit now\n", "line 1: expected 'quit'"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(Tovrin::ParseReplayScript(row.script, error)) << row.script;
        EXPECT_EQ(error.rfind(row.message, 0), 0u) << row.script << " gave: " << error;
    }
}

namespace {

// A 800 x 600 screen with a "Save" button at the top left, a "CloseButton" named control in the
// middle, and an "Under" button covered by a panel.
class ReplayPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Input::SetScreenSize(800, 600);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        save = MakeButton("SaveButton", "Save", 0, 560, 100, 40);
        close = MakeButton("CloseButton", "", 350, 280, 100, 40);
        under = MakeButton("UnderButton", "Under", 600, 100, 100, 40);
        Box("Cover", 580, 80, 140, 80)->AddComponent<engine::ui::Image>();
    }
    void TearDown() override { engine::Application::Reset(); }

    engine::GameObject* Box(const std::string& name, float x, float y, float w, float h) {
        auto* go = engine::ui::CreateUIObject(name, canvas->transform());
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.0f);
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return go;
    }
    int* MakeButton(const std::string& name, const std::string& label, float x, float y, float w,
                    float h) {
        auto* go = Box(name, x, y, w, h);
        go->AddComponent<engine::ui::Image>();
        if (!label.empty()) {
            auto* text = engine::ui::CreateUIObject("Label", go->transform());
            text->GetComponent<engine::ui::RectTransform>()->StretchToParent();
            text->AddComponent<engine::ui::Text>([&](engine::ui::Text& t) {
                t.text = "<b>" + label + "</b>";
                t.raycastTarget = false;
            });
        }
        auto count = std::make_shared<int>(0);
        counts.push_back(count);
        go->AddComponent<engine::ui::Button>()->onClick.Add([count] { ++*count; });
        return count.get();
    }

    // Plays until the script ends; returns the player's error.
    std::string Play(const std::string& text, const fs::path& shots = {}) {
        std::string error;
        auto script = Tovrin::ParseReplayScript(text, error);
        EXPECT_TRUE(script) << error;
        Tovrin::ReplayPlayer player(*script, shots.string());
        auto capture = [] { return std::make_shared<engine::Texture2D>(4, 3); };
        for (int frame = 0; frame < 1000 && !player.finished(); ++frame) {
            player.BeforeFrame(1.0f / 60.0f);
            engine::Application::Step(1.0f / 60.0f);
            player.AfterDraw(capture);
        }
        EXPECT_TRUE(player.finished());
        written = player.shots();
        return player.error();
    }

    engine::GameObject* canvas = nullptr;
    std::vector<std::shared_ptr<int>> counts;
    int* save = nullptr;
    int* close = nullptr;
    int* under = nullptr;
    std::vector<std::string> written;
};

}  // namespace

TEST_F(ReplayPlayerTest, ClicksControlsByTextOrNameAndTapsFromTheTopLeft) {
    EXPECT_EQ(Play("click \"Save\"\nclick CloseButton\nwait 0.2\ntap 50 20\n"), "");
    EXPECT_EQ(*save, 2) << "by its text, then by a tap 20 pixels below the top";
    EXPECT_EQ(*close, 1) << "by its object name";

    struct Row {
        const char* script;
        const char* message;
    };
    const Row rows[] = {
        {"frames 2\nclick \"Open\"\nclick \"Save\"\n",
         "line 2: no interface control shows or is named \"Open\""},
        {"click \"Under\"\n", "line 1: the control \"Under\" is covered by 'Cover'"},
    };
    for (const Row& row : rows) {
        *save = *under = 0;
        EXPECT_EQ(Play(row.script), row.message);
        EXPECT_EQ(*save + *under, 0) << "the run stops at the failing line";
    }
}

TEST_F(ReplayPlayerTest, ShotsLandInTheScreenshotFolderAndQuitEndsTheScript) {
    fs::path dir = fs::temp_directory_path() / ("vexlo-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    EXPECT_EQ(Play("shot first.png\nshot second\nquit\nshot never.png\n", dir / "shots"), "");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(fs::path(written[0]), dir / "shots" / "first.png");
    EXPECT_EQ(fs::path(written[1]), dir / "shots" / "second.png");
    engine::Texture2D back;
    std::ifstream in(written[0], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(back.LoadImage(bytes));
    EXPECT_EQ(back.width(), 4);
    EXPECT_FALSE(fs::exists(dir / "shots" / "never.png"));
    fs::remove_all(dir);
}

namespace {

// What a component sees of the pointer and the fingers in each frame.
struct Seen {
    bool rightHeld = false;
    engine::Vector2 mouse{0.0f};
    float wheel = 0.0f;
    std::vector<engine::Touch> touches;
};

class InputProbe : public engine::Behaviour {
  public:
    std::vector<Seen> frames;
    void Update() override {
        frames.push_back({engine::Input::GetMouseButton(1),
                          engine::Vector2(engine::Input::mousePosition()),
                          engine::Input::mouseScrollDelta().y, engine::Input::touches()});
    }
};

}  // namespace

TEST_F(ReplayPlayerTest, GesturesReachInputAsTheUserWouldMakeThem) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<InputProbe>();
    // 0.1 s at 60 frames a second: six steps of each movement. Rows of Input count up from the
    // bottom of the 600 pixel screen.
    EXPECT_EQ(Play("rdrag 100 100 200 50 0.1\n"
                   "scroll 300 200 -2\n"
                   "pinch 400 300 2 0.1\n"
                   "pinch 400 300 0.5 0.1\n"),
              "");
    const auto& f = probe->frames;
    auto right = [&](size_t i) { return i < f.size() && f[i].rightHeld; };
    size_t begin = 0;
    while (begin < f.size() && !right(begin)) ++begin;
    size_t end = begin;
    while (right(end)) ++end;
    ASSERT_EQ(end - begin, 7u) << "pressed, six moves, then released";
    EXPECT_EQ(f[begin].mouse, Vector2(100, 500));
    EXPECT_EQ(f[end - 1].mouse, Vector2(200, 550));

    std::vector<Seen> wheel;
    std::copy_if(f.begin(), f.end(), std::back_inserter(wheel),
                 [](const Seen& s) { return s.wheel != 0.0f; });
    ASSERT_EQ(wheel.size(), 1u) << "one frame of wheel";
    EXPECT_EQ(wheel[0].wheel, -2.0f);
    EXPECT_EQ(wheel[0].mouse, Vector2(300, 400)) << "the wheel turns where the pointer is";

    // Each pinch: two fingers around the centre, their spread going from the start to FACTOR
    // times it, then both lifted in the same frame.
    std::vector<float> spread;
    std::vector<engine::TouchPhase> phases;
    for (const Seen& s : f) {
        if (s.touches.empty()) continue;
        ASSERT_EQ(s.touches.size(), 2u);
        const engine::Touch &a = s.touches[0], &b = s.touches[1];
        EXPECT_EQ((a.position + b.position) * 0.5f, Vector2(400, 300));
        EXPECT_EQ(a.phase, b.phase);
        spread.push_back(engine::Distance(a.position, b.position));
        phases.push_back(a.phase);
    }
    ASSERT_EQ(spread.size(), 16u) << "two pinches of eight frames";
    for (int p = 0; p < 2; ++p) {
        const float factor = p == 0 ? 2.0f : 0.5f;
        EXPECT_EQ(phases[p * 8], engine::TouchPhase::Began);
        EXPECT_EQ(phases[p * 8 + 7], engine::TouchPhase::Ended);
        EXPECT_NEAR(spread[p * 8 + 6] / spread[p * 8], factor, 1e-4f);
        for (int i = 1; i < 7; ++i)
            EXPECT_EQ(spread[p * 8 + i] > spread[p * 8 + i - 1], factor > 1.0f) << p << " " << i;
    }
}
