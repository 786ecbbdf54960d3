#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

namespace Tovrin {

// One line of a replay script.
struct ReplayCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Drag,
        RightDrag,
        RightClick,
        Hold,
        TapWorld,
        DragWorld,
        TouchTap,
        TouchDrag,
        Scroll,
        Pinch,
        Key,
        Click,
        Type,
        Shot,
        TimingBegin,
        TimingEnd,
        Quit
    };

    Kind kind = Kind::Wait;
    int line = 0;          // 1-based line in the script
    float seconds = 0.0f;  // wait, the drags, hold, pinch
    int frames = 0;        // frames
    // scroll: wheel notches, positive away from the user; pinch: how many times farther apart
    // the fingers end than they start (below 1: closer together).
    float amount = 0.0f;
    // Window points from the top left, as a user sees them: tap, rclick, hold, touch-tap, scroll
    // and pinch (from), drag, rdrag and touch-drag (from, to). tap-world (from) and drag-world
    // (from, to): plan points in metres, x and z on the ground.
    engine::Vector2 from{0.0f};
    engine::Vector2 to{0.0f};
    // key: the modifiers in the order written, then the key.
    std::vector<engine::KeyCode> keys;
    // click: the label; type: the text; shot and timing end: the file name.
    std::string text;

    bool operator==(const ReplayCommand&) const = default;
};

using ReplayScript = std::vector<ReplayCommand>;

// Reads a whole script. On the first bad line returns nothing and sets `error` to a message that
// names the line ("line 3: unknown command 'jump'"). Each `timing begin` needs a `timing end`
// after it, before the next begin.
std::optional<ReplayScript> ParseReplayScript(const std::string& text, std::string& error);

// The interface control a user would mean by `label`: the topmost visible control whose text or
// object name is `label` (a text inside a button stands for the button). Null when there is none.
engine::GameObject* FindControlByLabel(const std::string& label);

// Plays a script into Input, one frame at a time. The app calls BeforeFrame before each frame,
// AfterDraw once the frame is drawn (where screenshots are taken) and FrameShown once it is shown.
// Plan points go through the main camera as it is when their frame is played. Shots and timing
// files land in the screenshot folder.
class ReplayPlayer {
  public:
    ReplayPlayer(ReplayScript script, std::string screenshotDir);

    // Window points to drawable pixels (high-DPI screens have more pixels than points).
    float pixelScale = 1.0f;

    // Injects what the script does in the coming frame of `dt` seconds.
    void BeforeFrame(float dt);
    // `capture` reads the drawn frame; it is called only when a shot is due.
    void AfterDraw(const std::function<std::shared_ptr<engine::Texture2D>()>& capture);
    // The frame took `seconds` from its events to its swap; counted while a timing runs.
    void FrameShown(double seconds);

    bool finished() const { return finished_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Shots written so far, full paths.
    const std::vector<std::string>& shots() const { return shots_; }

  private:
    void Fail(const ReplayCommand& c, const std::string& message);
    void Next();
    // Window points from the top left to Input's pixels (origin bottom left).
    engine::Vector2 ToScreen(engine::Vector2 window) const;
    // A plan point to Input's pixels through the main camera; fails the line and returns
    // nothing when it is behind the camera or off the window.
    std::optional<engine::Vector2> PlanToScreen(const ReplayCommand& c, engine::Vector2 plan);
    // Where a movement of `totalFrames_` steps is at step `frame`, in Input's pixels.
    std::optional<engine::Vector2> MovePoint(const ReplayCommand& c, int frame);
    void WriteTiming(const ReplayCommand& c);
    void StartCommand(const ReplayCommand& c, float dt);
    // Returns true when the command used up the coming frame.
    bool StepCommand(const ReplayCommand& c, float dt);

    ReplayScript script_;
    std::string screenshotDir_;
    size_t index_ = 0;
    bool started_ = false;
    int frame_ = 0;  // frames the current command has run
    int totalFrames_ = 0;
    float remaining_ = 0.0f;
    engine::Vector2 pressAt_{0.0f};
    std::string pendingShot_;
    int pendingShotLine_ = 0;
    std::optional<FrameStats> timing_;
    bool finished_ = false;
    std::string error_;
    std::vector<std::string> shots_;
};

}  // namespace Tovrin
