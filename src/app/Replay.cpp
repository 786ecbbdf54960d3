/*
 * Feeds a parsed script into the input system as if a user were at the window. BeforeFrame starts
 * the current command once with StartCommand, then calls StepCommand each frame until the command
 * reports that it needs no more, and moves on to the next. Screenshots are only requested there;
 * AfterDraw takes them once that frame is drawn, and FrameShown feeds a running timing. The first
 * failure stores its message and ends playback, so later calls to BeforeFrame inject nothing.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tovrin {

namespace fs = std::filesystem;
using engine::Vector2;
using Kind = ReplayCommand::Kind;

namespace {

// Window points from the pinch's centre to each finger as it begins.
constexpr float kPinchHalfSpread = 60.0f;

// The label without the spaces around it.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Describe(const engine::GameObject* go) {
    return go ? "'" + go->name + "'" : "nothing";
}

// The far edges are excluded: on a window 800 pixels wide, x = 799.5 is on it and x = 800 is not.
bool IsOnWindow(Vector2 p) {
    return p.x >= 0.0f && p.x < static_cast<float>(engine::Input::screenWidth()) && p.y >= 0.0f &&
           p.y < static_cast<float>(engine::Input::screenHeight());
}

}  // namespace

engine::GameObject* FindControlByLabel(const std::string& label) {
    namespace ui = engine::ui;
    // Brings the canvases up to date first, because the draw list and the rectangles read below
    // depend on their layout.
    ui::Canvas::ForceUpdateCanvases();
    auto items = ui::Canvas::BuildDrawList();
    // Front to back, so that a dialog wins over what it covers. A control the user can reach
    // wins over one that only shares its label (a closed panel's button off the window).
    engine::GameObject* first = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        ui::Graphic* g = it->graphic.get();
        if (!g || it->alpha <= 0.0f) continue;
        engine::GameObject* go = g->gameObject();
        bool match = go->name == label;
        // A match by object name needs only a visible item, while a match by text also needs a
        // text colour that is not fully transparent.
        if (!match)
            if (auto* t = dynamic_cast<ui::Text*>(g))
                match = g->color.a > 0.0f && Trim(t->displayedText()) == label;
        if (!match) continue;
        // The match is often a label inside a control, so the object that handles the click is
        // taken instead. A press handler is the second choice, and without either the matched
        // object itself stands.
        engine::GameObject* target = go;
        if (auto* h = ui::ExecuteEvents::GetEventHandler<ui::IPointerClickHandler>(go))
            target = h;
        else if (auto* h = ui::ExecuteEvents::GetEventHandler<ui::IPointerDownHandler>(go))
            target = h;
        // Kept as a fallback, so that a caller can say why the control cannot be clicked rather
        // than that it does not exist.
        if (!first) first = target;
        if (IsReachable(target)) return target;
    }
    return first;
}

bool IsReachable(engine::GameObject* control) {
    auto* rt = control ? control->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return false;
    const Vector2 centre = rt->ScreenRect().center();
    if (!IsOnWindow(centre)) return false;
    engine::GameObject* hit = engine::ui::EventSystem::RaycastTop(centre);
    // The hit may be a descendant, such as the text drawn on a button, and still counts as the
    // control.
    return hit && hit->transform()->IsChildOf(control->transform());
}

ReplayPlayer::ReplayPlayer(ReplayScript script, std::string screenshotDir)
    : script_(std::move(script)),
      screenshotDir_(screenshotDir.empty() ? std::string(".") : std::move(screenshotDir)) {
    // An empty script is finished from the start, which keeps BeforeFrame from reading script_[0].
    finished_ = script_.empty();
}

// Sets `finished_` as well as the message, but does not unwind: callers have to return by
// themselves after it.
void ReplayPlayer::Fail(const ReplayCommand& c, const std::string& message) {
    error_ = "line " + std::to_string(c.line) + ": " + message;
    finished_ = true;
}

void ReplayPlayer::Next() {
    // Clearing `started_` makes BeforeFrame run StartCommand for the next command, which resets
    // the frame counter and the other per-command state.
    ++index_;
    started_ = false;
    if (index_ >= script_.size()) finished_ = true;
}

// Scales first, then flips the vertical axis. With pixelScale 2 and a screen 1200 pixels high,
// window point (10, 20) becomes (20, 1160).
Vector2 ReplayPlayer::ToScreen(Vector2 window) const {
    return {window.x * pixelScale,
            static_cast<float>(engine::Input::screenHeight()) - window.y * pixelScale};
}

std::optional<Vector2> ReplayPlayer::PlanToScreen(const ReplayCommand& c, Vector2 plan) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        Fail(c, "there is no camera to see the plan point through");
        return std::nullopt;
    }
    // A plan point lies on the ground: its second coordinate is the world's Z, and the height is
    // 0.
    const engine::Vector3 p = camera->WorldToScreenPoint({plan.x, 0.0f, plan.y});
    char where[96];
    std::snprintf(where, sizeof where, "the plan point (%g, %g)", plan.x, plan.y);
    // Written as a negated comparison so that a depth that is not a number is refused too.
    if (!(p.z > 0.0f)) {
        Fail(c, std::string(where) + " is behind the camera");
        return std::nullopt;
    }
    if (!IsOnWindow(Vector2(p.x, p.y))) {
        Fail(c, std::string(where) + " is off the window");
        return std::nullopt;
    }
    return Vector2(p.x, p.y);
}

std::optional<Vector2> ReplayPlayer::MovePoint(const ReplayCommand& c, int frame) {
    // Runs from 0 to 1 and stays there: with 4 steps, frame 1 gives 0.25 and frame 5 still gives
    // 1. The lower bound of 1 in the divisor covers a touch tap, which has no steps and so stays
    // at `from`.
    const float t = static_cast<float>(std::min(frame, totalFrames_)) /
                    static_cast<float>(std::max(totalFrames_, 1));
    const Vector2 at = c.from + (c.to - c.from) * t;
    // The steps are even on the plan, not on the screen, and each is mapped through the camera as
    // it is in that frame.
    if (c.kind == Kind::DragWorld) return PlanToScreen(c, at);
    return ToScreen(at);
}

void ReplayPlayer::StartCommand(const ReplayCommand& c, float dt) {
    started_ = true;
    frame_ = 0;
    remaining_ = c.seconds;
    totalFrames_ = c.kind == Kind::Frames ? c.frames : 0;
    switch (c.kind) {
        case Kind::Drag:
        case Kind::RightDrag:
        case Kind::Hold:
        case Kind::DragWorld:
        case Kind::TouchDrag:
        case Kind::Pinch:
        case Kind::HoldKey:
            // Half a second at 60 frames per second makes 30 steps. There is at least one step
            // even for 0 seconds, and the floor on `dt` avoids a division by zero.
            totalFrames_ =
                std::max(1, static_cast<int>(std::lround(c.seconds / std::max(dt, 1e-4f))));
            break;
        default:
            break;
    }
    if (c.kind == Kind::Tap || c.kind == Kind::RightClick || c.kind == Kind::TouchTap)
        pressAt_ = ToScreen(c.from);
    if (c.kind == Kind::TapWorld) {
        // Mapped once: a tap does not move, even if the camera does between press and release.
        auto at = PlanToScreen(c, c.from);
        if (!at) return;
        pressAt_ = *at;
    }
    if (c.kind == Kind::Click) {
        engine::GameObject* target = FindControlByLabel(c.text);
        if (!target) return Fail(c, "no interface control shows or is named \"" + c.text + "\"");
        auto* rt = target->GetComponent<engine::ui::RectTransform>();
        if (!rt) return Fail(c, "the control \"" + c.text + "\" has no rectangle to click");
        pressAt_ = rt->ScreenRect().center();
        // FindControlByLabel can return a control that is out of reach, so this check and the next
        // one turn that into a specific message.
        if (!IsOnWindow(pressAt_))
            return Fail(c, "the control \"" + c.text + "\" is off the window");
        // A click must land where the user would see the control, not on something covering it.
        engine::GameObject* hit = engine::ui::EventSystem::RaycastTop(pressAt_);
        if (!hit || !hit->transform()->IsChildOf(target->transform()))
            return Fail(c, "the control \"" + c.text + "\" is covered by " + Describe(hit));
    }
}

void ReplayPlayer::WriteTiming(const ReplayCommand& c) {
    // The timing ends here whether or not the file can be written. If no frame was shown in
    // between, empty statistics are written.
    FrameStats stats = timing_.value_or(FrameStats());
    timing_.reset();
    std::error_code ec;
    fs::create_directories(screenshotDir_, ec);
    const fs::path path = fs::path(screenshotDir_) / c.text;
    if (auto failure = engine::AtomicFile::Write(path.string(), stats.ToJson()))
        Fail(c, "could not write " + path.string() + ": " + *failure);
}

bool ReplayPlayer::StepCommand(const ReplayCommand& c, float dt) {
    using engine::Input;
    switch (c.kind) {
        case Kind::Wait:
            // Stops at the frame boundary nearest to the requested time. Waiting 0.05 s with
            // frames of 0.016 s leaves 0.002 s after three frames, less than half a frame, so the
            // wait ends there.
            if (remaining_ <= dt * 0.5f) return false;
            remaining_ -= dt;
            return true;
        case Kind::Frames:
            return frame_++ < totalFrames_;
        case Kind::Tap:
        case Kind::Click:
        case Kind::RightClick:
        case Kind::TapWorld: {
            const int button = c.kind == Kind::RightClick ? 1 : 0;
            // Press and release fall in separate frames, so the app sees the button down for one
            // whole frame. On the third call the command returns false, and that same frame goes
            // to the next command.
            if (frame_ == 0) {
                Input::InjectMousePosition(pressAt_);
                Input::InjectMouseButton(button, true);
            } else if (frame_ == 1) {
                Input::InjectMouseButton(button, false);
            } else {
                return false;
            }
            ++frame_;
            return true;
        }
        case Kind::Drag:
        case Kind::RightDrag:
        case Kind::Hold:
        case Kind::DragWorld: {
            if (frame_ > totalFrames_ + 1) return false;
            const int button = c.kind == Kind::RightDrag ? 1 : 0;
            // Three steps take five frames: 0 to 3 move the pointer, with the press in frame 0,
            // and frame 4 releases it at the end point. The position is injected before the press
            // so that the press lands on the start point.
            if (frame_ <= totalFrames_) {
                auto at = MovePoint(c, frame_);
                // MovePoint has already recorded the failure, so BeforeFrame stops here.
                if (!at) return true;
                Input::InjectMousePosition(*at);
                if (frame_ == 0) Input::InjectMouseButton(button, true);
            } else {
                Input::InjectMouseButton(button, false);
            }
            ++frame_;
            return true;
        }
        case Kind::TouchTap:
        case Kind::TouchDrag: {
            // With `last` at 0 a tap begins in frame 0 and ends in frame 1, without a moving
            // phase.
            const int last = c.kind == Kind::TouchTap ? 0 : totalFrames_;
            if (frame_ > last + 1) return false;
            const auto phase = frame_ == 0      ? engine::TouchPhase::Began
                               : frame_ <= last ? engine::TouchPhase::Moved
                                                : engine::TouchPhase::Ended;
            // Dereferenced without a check because touch commands map through ToScreen, which has
            // no failure case; only DragWorld can come back empty.
            Input::InjectTouch(0, phase, *MovePoint(c, frame_));
            ++frame_;
            return true;
        }
        case Kind::Scroll:
            if (frame_++ > 0) return false;
            Input::InjectMousePosition(ToScreen(c.from));
            Input::InjectScroll({0.0f, c.amount});
            return true;
        case Kind::Pinch: {
            if (frame_ > totalFrames_ + 1) return false;
            // Two fingers side by side, moving apart or together along the line between them.
            const float t =
                std::min(1.0f, static_cast<float>(frame_) / static_cast<float>(totalFrames_));
            // The factor scales the spread about a fixed centre. With factor 2 each finger goes
            // from 60 to 120 points away from it, with 0.5 from 60 to 30.
            const Vector2 half(kPinchHalfSpread * (1.0f + (c.amount - 1.0f) * t), 0.0f);
            const auto phase = frame_ == 0              ? engine::TouchPhase::Began
                               : frame_ <= totalFrames_ ? engine::TouchPhase::Moved
                                                        : engine::TouchPhase::Ended;
            Input::InjectTouch(0, phase, ToScreen(c.from - half));
            Input::InjectTouch(1, phase, ToScreen(c.from + half));
            ++frame_;
            return true;
        }
        case Kind::Key:
            if (frame_ == 0) {
                // Keys go down in script order, modifiers first, and come up in reverse, so the
                // main key is pressed and released while its modifiers are held.
                for (engine::KeyCode k : c.keys) Input::InjectKey(k, true);
            } else if (frame_ == 1) {
                for (auto k = c.keys.rbegin(); k != c.keys.rend(); ++k) Input::InjectKey(*k, false);
            } else {
                return false;
            }
            ++frame_;
            return true;
        case Kind::HoldKey:
            // Down for the given time, then up: the frames between see the key held.
            if (frame_ > totalFrames_) return false;
            if (frame_ == 0)
                for (engine::KeyCode k : c.keys) Input::InjectKey(k, true);
            // There is always at least one step, so press and release never share a frame.
            if (frame_ == totalFrames_)
                for (auto k = c.keys.rbegin(); k != c.keys.rend(); ++k) Input::InjectKey(*k, false);
            ++frame_;
            return true;
        case Kind::Type:
            if (frame_++ > 0) return false;
            Input::InjectText(c.text);
            return true;
        case Kind::Shot:
            if (frame_++ > 0) return false;
            // Only noted here. Using up the frame lets it be drawn, and AfterDraw then captures it
            // before the next command runs.
            pendingShot_ = c.text;
            pendingShotLine_ = c.line;
            return true;
        case Kind::TimingBegin:
            // Takes no frame of its own: the next command's first frame is the first timed.
            timing_.emplace();
            return false;
        case Kind::TimingEnd:
            WriteTiming(c);
            return false;
        case Kind::Close:
            if (frame_++ > 0) return false;
            if (!closeWindow) {
                Fail(c, "there is no window to close");
                return true;
            }
            closeWindow();
            return true;
        case Kind::EndSignal:
            if (frame_++ > 0) return false;
            // The signal's handler runs before raise returns; with no handler installed, the
            // default action ends the process.
            std::raise(SIGTERM);
            return true;
        case Kind::Quit:
            engine::Application::Quit();
            finished_ = true;
            return true;
    }
    return false;
}

void ReplayPlayer::BeforeFrame(float dt) {
    // Commands that need no more frames are passed over until one uses the coming frame, so a
    // script has no idle frames between its commands.
    while (!finished_) {
        const ReplayCommand& c = script_[index_];
        if (!started_) {
            StartCommand(c, dt);
            // A command that failed to start has no usable press point, so it must not be stepped.
            if (finished_) return;
        }
        const bool usedFrame = StepCommand(c, dt);
        if (usedFrame || finished_) return;
        Next();
    }
}

void ReplayPlayer::FrameShown(double seconds) {
    if (timing_) timing_->AddFrame(seconds * 1000.0);
}

void ReplayPlayer::AfterDraw(const std::function<std::shared_ptr<engine::Texture2D>()>& capture) {
    if (pendingShot_.empty()) return;
    std::string name = std::move(pendingShot_);
    // Cleared before anything can fail, so a shot is tried once; a moved-from string is not
    // guaranteed to be empty.
    pendingShot_.clear();
    ReplayCommand at;
    at.line = pendingShotLine_;
    auto picture = capture ? capture() : nullptr;
    std::vector<std::uint8_t> png = picture ? picture->EncodeToPNG() : std::vector<std::uint8_t>();
    if (png.empty()) return Fail(at, "could not read the window's picture for " + name);
    std::error_code ec;
    fs::create_directories(screenshotDir_, ec);
    fs::path path = fs::path(screenshotDir_) / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the stream, so the check that follows also catches an error that only shows
    // when the last bytes are written.
    out.close();
    if (!out) return Fail(at, "could not write " + path.string());
    shots_.push_back(path.string());
}

}  // namespace Tovrin
