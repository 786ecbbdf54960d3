#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Replay.h"
#include "engine/core/Application.h"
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
    add(Kind::Key, 7, [](ReplayCommand& c) { c.keys = {KeyCode::LeftControl, KeyCode::S}; });
    add(Kind::Key, 8, [](ReplayCommand& c) { c.keys = {KeyCode::Plus}; });
    add(Kind::Key, 9, [](ReplayCommand& c) {
        c.keys = {KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Plus};
    });
    add(Kind::Key, 10, [](ReplayCommand& c) { c.keys = {KeyCode::Escape}; });
    add(Kind::Click, 11, [](ReplayCommand& c) { c.text = "Top view"; });
    add(Kind::Click, 12, [](ReplayCommand& c) { c.text = "Reset camera"; });
    add(Kind::Type, 13, [](ReplayCommand& c) { c.text = "say \"hi\" \\ bye"; });
    add(Kind::Type, 14, [](ReplayCommand&) {});
    add(Kind::Shot, 15, [](ReplayCommand& c) { c.text = "start.png"; });
    add(Kind::Shot, 16, [](ReplayCommand& c) { c.text = "top.png"; });
    add(Kind::Quit, 17, [](ReplayCommand&) {});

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
