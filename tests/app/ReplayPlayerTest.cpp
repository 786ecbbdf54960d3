/*
 * Plays replay scripts against a running Application and checks what reaches the buttons, Input,
 * the camera and the disk. Play parses a script and drives the player frame by frame until it
 * finishes, while probe components placed in the scene record in Update what Input reports. The
 * tests then search those records for runs of held buttons, keys or touches. Script points count
 * down from the top of the screen and Input counts up from the bottom, so a script y of 100 is 500
 * on the 600 pixel screen. The scene belongs to the global Application, which is reset before and
 * after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/Replay.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Vector2;
namespace fs = std::filesystem;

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
        // Positions are the lower left corners, counted from the bottom: this button fills y 560
        // to 600, which is the top 40 rows of the screen.
        save = MakeButton("SaveButton", "Save", 0, 560, 100, 40);
        close = MakeButton("CloseButton", "", 350, 280, 100, 40);
        under = MakeButton("UnderButton", "Under", 600, 100, 100, 40);
        // The panel spans 580 to 720 by 80 to 160 and so holds the whole of UnderButton, 600 to
        // 700 by 100 to 140. It has to be made after the button to lie in front of it.
        Box("Cover", 580, 80, 140, 80)->AddComponent<engine::ui::Image>();
    }
    void TearDown() override { engine::Application::Reset(); }

    engine::GameObject* Box(const std::string& name, float x, float y, float w, float h) {
        auto* go = engine::ui::CreateUIObject(name, canvas->transform());
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        // With both anchors and the pivot in the lower left corner, x and y are the box's own
        // corner measured from that of the canvas, and sizeDelta is its plain size.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.0f);
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return go;
    }
    // Returns the click counter of the new button. The counter is owned by both the click handler
    // and the counts list, so the pointer stays valid for the whole test even if a reset destroys
    // the button.
    int* MakeButton(const std::string& name, const std::string& label, float x, float y, float w,
                    float h) {
        auto* go = Box(name, x, y, w, h);
        go->AddComponent<engine::ui::Image>();
        // A button with no label gets no text object, which leaves its object name as the one way
        // for a script to find it.
        if (!label.empty()) {
            auto* text = engine::ui::CreateUIObject("Label", go->transform());
            text->GetComponent<engine::ui::RectTransform>()->StretchToParent();
            text->AddComponent<engine::ui::Text>([&](engine::ui::Text& t) {
                // The label is wrapped in markup, so a script that clicks "Save" has to match the
                // text without its tags. The label is also kept out of raycasts, leaving the hit
                // to the button's own image.
                t.text = "<b>" + label + "</b>";
                t.raycastTarget = false;
            });
        }
        auto count = std::make_shared<int>(0);
        counts.push_back(count);
        go->AddComponent<engine::ui::Button>()->onClick.Add([count] { ++*count; });
        return count.get();
    }

    // Plays until the script ends; returns the player's error. Frame i takes i + 1 ms.
    std::string Play(const std::string& text, const fs::path& shots = {}) {
        std::string error;
        auto script = Tovrin::ParseReplayScript(text, error);
        EXPECT_TRUE(script) << error;
        Tovrin::ReplayPlayer player(*script, shots.string());
        // Stands in for the screen with a picture of 4 by 3 pixels, a size the shot test looks for
        // in the written file.
        auto capture = [] { return std::make_shared<engine::Texture2D>(4, 3); };
        // The limit keeps a script that never finishes from hanging the test; the check after the
        // loop then reports it.
        for (int frame = 0; frame < 1000 && !player.finished(); ++frame) {
            // The order matters: the player sets up its input before the step in which components
            // read it, takes shots once the step is done, and gets the frame's duration last. At
            // 1/60 s a frame, 0.1 s of script time is six frames.
            player.BeforeFrame(1.0f / 60.0f);
            engine::Application::Step(1.0f / 60.0f);
            player.AfterDraw(capture);
            player.FrameShown((frame + 1) / 1000.0);  // frame i takes i + 1 ms
        }
        EXPECT_TRUE(player.finished());
        // The player is local to this call, so its list of shots is kept in the fixture for the
        // test to read.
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
    // CloseButton has no text and can match by name alone. The tap at 50 20 lands at y 580 in
    // Input's rows, inside the Save button.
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
    // The counters still hold the clicks from the first script, so they are cleared for each row.
    // In the first row a click on Save follows the failing line and must not happen.
    for (const Row& row : rows) {
        *save = *under = 0;
        EXPECT_EQ(Play(row.script), row.message);
        EXPECT_EQ(*save + *under, 0) << "the run stops at the failing line";
    }
}

// A closed panel's button lies off the window: a click takes the one the user can see, and fails
// when only the hidden one shows the label.
TEST_F(ReplayPlayerTest, ClicksSkipControlsOffTheWindow) {
    // At x 900 both buttons lie to the right of the 800 pixel screen. The first shares its text
    // with the visible Save button; the second is the sole match for its text.
    int* hidden = MakeButton("HiddenSave", "Save", 900, 560, 100, 40);
    int* alone = MakeButton("HiddenAdd", "Add", 900, 100, 100, 40);
    EXPECT_EQ(Play("click \"Save\"\n"), "");
    EXPECT_EQ(*save, 1);
    EXPECT_EQ(*hidden, 0) << "drawn last, it is in front, but off the window";
    EXPECT_EQ(Play("click \"Add\"\n"), "line 1: the control \"Add\" is off the window");
    EXPECT_EQ(*alone, 0);
}

TEST_F(ReplayPlayerTest, ShotsLandInTheScreenshotFolderAndQuitEndsTheScript) {
    // The process id keeps test runs at the same time out of each other's folder. The shots go to
    // a subfolder that does not exist yet, so the player has to create the path.
    fs::path dir = fs::temp_directory_path() / ("vexlo-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    EXPECT_EQ(Play("shot first.png\nshot second\nquit\nshot never.png\n", dir / "shots"), "");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(fs::path(written[0]), dir / "shots" / "first.png");
    EXPECT_EQ(fs::path(written[1]), dir / "shots" / "second.png");
    engine::Texture2D back;
    std::ifstream in(written[0], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Decoding the file shows that a real picture was written, not just a file with the right
    // name.
    ASSERT_TRUE(back.LoadImage(bytes));
    EXPECT_EQ(back.width(), 4);
    EXPECT_FALSE(fs::exists(dir / "shots" / "never.png"));
    fs::remove_all(dir);
}

namespace {

// What a component sees of the pointer and the fingers in each frame.
struct Seen {
    bool rightHeld = false;
    bool leftHeld = false;
    engine::Vector2 mouse{0.0f};
    float wheel = 0.0f;
    std::vector<engine::Touch> touches;
};

// Adds one entry per Update, so neighbouring entries are neighbouring frames and the length of a
// run is a number of frames.
class InputProbe : public engine::Behaviour {
  public:
    std::vector<Seen> frames;
    void Update() override {
        // The values fill Seen by position: button 1 is the right one and comes first, button 0
        // the left. A field moved in Seen has to move here too.
        frames.push_back({engine::Input::GetMouseButton(1), engine::Input::GetMouseButton(0),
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
    // The bounds check makes frames past the end count as not held, which is what stops the two
    // loops below.
    auto right = [&](size_t i) { return i < f.size() && f[i].rightHeld; };
    size_t begin = 0;
    while (begin < f.size() && !right(begin)) ++begin;
    size_t end = begin;
    while (right(end)) ++end;
    ASSERT_EQ(end - begin, 7u) << "pressed, six moves, then released";
    // Script rows 100 and 50 become 600 - 100 = 500 and 600 - 50 = 550.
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
    // Each pinch takes a frame for the touch down, six for the movement and one for the lift, so
    // the second one starts at index 8.
    ASSERT_EQ(spread.size(), 16u) << "two pinches of eight frames";
    for (int p = 0; p < 2; ++p) {
        const float factor = p == 0 ? 2.0f : 0.5f;
        EXPECT_EQ(phases[p * 8], engine::TouchPhase::Began);
        EXPECT_EQ(phases[p * 8 + 7], engine::TouchPhase::Ended);
        // Index 6 is the last movement frame and index 0 the start, so their ratio is the factor
        // itself: 2 for the first pinch, 0.5 for the second.
        EXPECT_NEAR(spread[p * 8 + 6] / spread[p * 8], factor, 1e-4f);
        // Steps 1 to 6 must widen for factor 2 and must not widen for 0.5, which rules out a jump
        // to the final spread and back.
        for (int i = 1; i < 7; ++i)
            EXPECT_EQ(spread[p * 8 + i] > spread[p * 8 + i - 1], factor > 1.0f) << p << " " << i;
    }
}

namespace {

// The first run of at least one frame, from `from` on, in which `held` is true: [begin, end).
template <class F>
std::pair<size_t, size_t> HeldRun(const std::vector<Seen>& f, size_t from, F held) {
    size_t begin = from;
    while (begin < f.size() && !held(f[begin])) ++begin;
    size_t end = begin;
    while (end < f.size() && held(f[end])) ++end;
    return {begin, end};
}

}  // namespace

TEST_F(ReplayPlayerTest, ClicksHoldsAndFingersReachInputAsTheUserWouldMakeThem) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<InputProbe>();
    EXPECT_EQ(Play("rclick 100 100\n"
                   "hold 200 150 0.1\n"
                   "touch-tap 300 200\n"
                   "touch-drag 10 20 70 80 0.1\n"),
              "");
    const auto& f = probe->frames;
    auto [rb, re] = HeldRun(f, 0, [](const Seen& s) { return s.rightHeld; });
    ASSERT_EQ(re - rb, 1u) << "a right click is one frame down";
    EXPECT_EQ(f[rb].mouse, Vector2(100, 500));
    auto [hb, he] = HeldRun(f, re, [](const Seen& s) { return s.leftHeld; });
    ASSERT_EQ(he - hb, 7u) << "pressed, held still for six frames, then released";
    for (size_t i = hb; i < he; ++i) EXPECT_EQ(f[i].mouse, Vector2(200, 450)) << i;
    // A start equal to the size of the record means that no further run was found.
    EXPECT_EQ(HeldRun(f, he, [](const Seen& s) { return s.leftHeld || s.rightHeld; }).first,
              f.size())
        << "no button after the hold";

    // One finger, index 0; the mouse stays where the hold left it.
    struct Want {
        engine::TouchPhase phase;
        Vector2 at;
    };
    using P = engine::TouchPhase;
    // The tap puts its finger down and lifts it at one point in two frames. The third entry is the
    // start of the drag, where script row 20 becomes 580.
    std::vector<Want> want = {
        {P::Began, {300, 400}}, {P::Ended, {300, 400}}, {P::Began, {10, 580}}};
    // The drag covers 60 pixels each way in six steps, so 10 a step: i = 1 gives (20, 570) and i =
    // 6 gives (70, 520), the point where the finger is then lifted.
    for (int i = 1; i <= 6; ++i) want.push_back({P::Moved, Vector2(10 + 10 * i, 580 - 10 * i)});
    want.push_back({P::Ended, {70, 520}});
    std::vector<Want> seen;
    // Frames without a touch are skipped, so the pauses between gestures are not compared, only
    // the order of the touches.
    for (size_t i = he; i < f.size(); ++i) {
        if (f[i].touches.empty()) continue;
        ASSERT_EQ(f[i].touches.size(), 1u) << i;
        EXPECT_EQ(f[i].touches[0].fingerId, 0);
        EXPECT_EQ(f[i].mouse, Vector2(200, 450)) << "touches do not move the mouse";
        seen.push_back({f[i].touches[0].phase, f[i].touches[0].position});
    }
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].phase, want[i].phase) << i;
        EXPECT_NEAR(seen[i].at.x, want[i].at.x, 1e-3f) << i;
        EXPECT_NEAR(seen[i].at.y, want[i].at.y, 1e-3f) << i;
    }
}

namespace {

// Which of two keys each frame sees held.
class KeyProbe : public engine::Behaviour {
  public:
    std::vector<std::pair<bool, bool>> frames;
    void Update() override {
        // The first of the pair is the left Shift key and the second is W; the searches in the
        // test below rely on that order.
        frames.emplace_back(engine::Input::GetKey(engine::KeyCode::LeftShift),
                            engine::Input::GetKey(engine::KeyCode::W));
    }
};

}  // namespace

// A held key is down for its whole time, its modifier around it, and a key after it starts
// from up: walking by keys goes as far as the time says.
TEST_F(ReplayPlayerTest, AHeldKeyStaysDownForItsTime) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<KeyProbe>();
    // The two idle frames between the holds keep them apart, so the end of the first run of W can
    // be found.
    EXPECT_EQ(Play("hold-key shift+w 0.1\nframes 2\nhold-key w 0\nframes 2\n"), "");
    const auto& f = probe->frames;
    auto first = std::find_if(f.begin(), f.end(), [](auto& k) { return k.second; });
    ASSERT_NE(first, f.end());
    auto end = std::find_if(first, f.end(), [](auto& k) { return !k.second; });
    // A key hold is six frames down in total, where a mouse hold of the same time is the press
    // frame and six more.
    EXPECT_EQ(end - first, 6) << "0.1 s at 60 frames a second";
    EXPECT_TRUE(std::all_of(first, end, [](auto& k) { return k.first; })) << "shift held too";
    EXPECT_TRUE(std::none_of(end, f.end(), [](auto& k) { return k.first; }));
    EXPECT_EQ(std::count_if(end, f.end(), [](auto& k) { return k.second; }), 1)
        << "a hold of no time is one frame down, as a key press";
}

namespace {

// Records the pointer and where the camera stood in each frame, then moves the camera on, as a
// pan would.
class CameraMover : public engine::Behaviour {
  public:
    // Has to be set before the first step, because Update uses it without a check.
    engine::Camera* camera = nullptr;
    std::vector<Seen> frames;
    std::vector<engine::Vector3> cameraAt;
    void Update() override {
        Seen s;
        s.leftHeld = engine::Input::GetMouseButton(0);
        s.mouse = engine::Vector2(engine::Input::mousePosition());
        frames.push_back(s);
        // The position is stored before the camera moves on, so entry i is where the camera stood
        // when the player placed the pointer for frame i.
        cameraAt.push_back(camera->transform()->position());
        camera->transform()->Translate({0.25f, 0.0f, 0.1f});
    }
};

engine::Camera* MakeCamera(const engine::Vector3& at, const engine::Vector3& lookAt) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(at);
    // Turning comes after placing, since the direction to the target depends on where the camera
    // stands.
    go->transform()->LookAt(lookAt);
    return go->AddComponent<engine::Camera>();
}

}  // namespace

TEST_F(ReplayPlayerTest, PlanPointsGoThroughTheMainCameraAsEachStepPlays) {
    engine::Camera* camera = MakeCamera({3, 12, -9}, {0, 0, 0});
    auto* mover = engine::GameObject::Create("Mover")->AddComponent<CameraMover>();
    mover->camera = camera;
    EXPECT_EQ(Play("tap-world 1 2\ndrag-world -2 1 2 -1 0.1\n"), "");
    const auto& f = mover->frames;
    // Where the plan point (x, z) was on the screen in frame i.
    auto expected = [&](size_t i, Vector2 plan) {
        // Puts the camera back where it stood in frame i. The position is enough, because the
        // mover shifts the camera without turning it.
        camera->transform()->SetPosition(mover->cameraAt[i]);
        engine::Vector3 p = camera->WorldToScreenPoint({plan.x, 0.0f, plan.y});
        return Vector2(p.x, p.y);
    };
    auto held = [](const Seen& s) { return s.leftHeld; };
    auto [tb, te] = HeldRun(f, 0, held);
    ASSERT_EQ(te - tb, 1u);
    const Vector2 tap = expected(tb, {1, 2});
    EXPECT_GT(tap.x, 0.0f);
    EXPECT_LT(tap.x, 800.0f);
    EXPECT_NEAR(f[tb].mouse.x, tap.x, 1e-2f);
    EXPECT_NEAR(f[tb].mouse.y, tap.y, 1e-2f);

    auto [db, de] = HeldRun(f, te, held);
    ASSERT_EQ(de - db, 7u) << "pressed, then six steps, the last at the end point";
    for (size_t k = 0; k < 7; ++k) {
        // The part of the way done at step k: k = 3 gives 0.5 and the plan point (0, 0), k = 6
        // gives 1 and the end point (2, -1).
        const float t = std::min(1.0f, static_cast<float>(k) / 6.0f);
        const Vector2 want = expected(db + k, Vector2(-2, 1) + Vector2(4, -2) * t);
        EXPECT_NEAR(f[db + k].mouse.x, want.x, 1e-2f) << k;
        EXPECT_NEAR(f[db + k].mouse.y, want.y, 1e-2f) << k;
    }
    EXPECT_GT(engine::Distance(expected(db + 6, {2, -1}), expected(db, {2, -1})), 10.0f)
        << "the camera moved enough during the drag to tell a stale mapping";
}

TEST_F(ReplayPlayerTest, APlanPointTheCameraCannotShowFailsItsLine) {
    struct Row {
        bool camera;
        const char* script;
        const char* message;  // the error starts so
        const char* reason;   // and says so
    };
    const Row rows[] = {
        {false, "frames 1\ntap-world 0 0\n", "line 2: ", "there is no camera"},
        {true, "tap-world 0 -30\n", "line 1: the plan point (0, -30) ", "behind the camera"},
        {true, "\ntap-world 3 -12\n", "line 2: the plan point (3, -12) ", "behind the camera"},
        {true, "tap-world 400 0\n", "line 1: the plan point (400, 0) ", "off the window"},
        // Its start is in view; a step on the way leaves the window.
        {true, "drag-world 0 0 40 0 0.1\n", "line 1: the plan point (", "off the window"},
    };
    for (const Row& row : rows) {
        // Clears the fixture's scene as well as the camera and probe of the row before, so the row
        // without a camera really has none.
        engine::Application::Reset();
        engine::Input::SetScreenSize(800, 600);
        // Looking along +z at the plan's origin from 10 m before it.
        if (row.camera) MakeCamera({0, 2, -10}, {0, 0, 0});
        auto* probe = engine::GameObject::Create("Probe")->AddComponent<InputProbe>();
        // The added tap is a marker: it would bring the pointer to (10, 590), so a frame with that
        // position shows that the run went on after the error.
        const std::string error = Play(std::string(row.script) + "tap 10 10\n");
        EXPECT_EQ(error.rfind(row.message, 0), 0u) << row.script << " gave: " << error;
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.script << " gave: " << error;
        EXPECT_FALSE(std::any_of(probe->frames.begin(), probe->frames.end(), [](const Seen& s) {
            return s.mouse == Vector2(10, 590);
        })) << "the run stops at the failing line";
    }
}

TEST_F(ReplayPlayerTest, TimingWritesTheFramesBetweenBeginAndEnd) {
    const fs::path dir = fs::temp_directory_path() / ("vexlo-timing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Frames 0 and 1 before, 2..4 timed (3, 4 and 5 ms), 5 and 6 after, then an empty stretch.
    EXPECT_EQ(Play("frames 2\ntiming begin\nframes 3\ntiming end drag.json\nframes 2\n"
                   "timing begin\ntiming end empty\n",
                   dir),
              "");
    // Parsing is told not to throw, so a missing or broken file gives a discarded value and fails
    // the comparison instead of ending the test with an exception.
    auto read = [&](const char* name) {
        std::stringstream text;
        text << std::ifstream(dir / name).rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    };
    EXPECT_EQ(read("drag.json"),
              nlohmann::json::parse(R"({"count": 3, "medianMs": 4, "p95Ms": 5, "maxMs": 5})"));
    // A stretch with no frames still writes its file, with zeros, and its name gets the .json
    // ending.
    EXPECT_EQ(read("empty.json"),
              nlohmann::json::parse(R"({"count": 0, "medianMs": 0, "p95Ms": 0, "maxMs": 0})"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "no temporary file left beside them";

    // The folder cannot be made: a file stands in its place.
    fs::remove_all(dir);
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // script plays.
    std::ofstream(dir.string()) << "a file";
    EXPECT_EQ(Play("timing begin\nframes 1\ntiming end t.json\n", dir / "sub")
                  .rfind("line 3: could not write", 0),
              0u);
    fs::remove(dir);
}
