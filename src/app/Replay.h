#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "app/ReplayScript.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

namespace Tovrin {

// The interface control a user would mean by `label`: the topmost visible control whose text or
// object name is `label` (a text inside a button stands for the button), preferring one the user
// can reach. Null when there is none.
engine::GameObject* FindControlByLabel(const std::string& label);

// Whether a press at the control's centre would land on it: on the window and not covered.
bool IsReachable(engine::GameObject* control);

// Plays a script into Input, one frame at a time. The app calls BeforeFrame before each frame,
// AfterDraw once the frame is drawn (where screenshots are taken) and FrameShown once it is shown.
// Plan points go through the main camera as it is when their frame is played. Shots and timing
// files land in the screenshot folder.
class ReplayPlayer {
  public:
    ReplayPlayer(ReplayScript script, std::string screenshotDir);

    // Window points to drawable pixels (high-DPI screens have more pixels than points).
    float pixelScale = 1.0f;
    // Sends the window its close request; unset, `close` fails.
    std::function<void()> closeWindow;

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
