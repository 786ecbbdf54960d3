#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Splits a line into words; a double-quoted word may hold spaces and the escapes \" and \\.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                word += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            if (i < line.size() && !IsSpace(line[i])) {
                error = "a quoted text must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !IsSpace(line[i])) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// "ctrl+shift+s" -> LeftControl, LeftShift, S; "+" and "ctrl++" name the plus key.
bool ParseKeys(const std::string& s, std::vector<engine::KeyCode>& keys) {
    std::vector<std::string> parts;
    std::string rest = s;
    std::string last;
    if (rest == "+") {
        last = "+";
        rest.clear();
    } else if (rest.size() > 2 && rest.compare(rest.size() - 2, 2, "++") == 0) {
        last = "+";
        rest.resize(rest.size() - 2);
    } else {
        size_t cut = rest.rfind('+');
        last = cut == std::string::npos ? rest : rest.substr(cut + 1);
        rest = cut == std::string::npos ? std::string() : rest.substr(0, cut);
    }
    std::stringstream mods(rest);
    for (std::string part; std::getline(mods, part, '+');) parts.push_back(part);
    parts.push_back(last);
    for (const std::string& p : parts) {
        engine::KeyCode k = engine::KeyCodeFromName(p);
        if (k == engine::KeyCode::None) return false;
        keys.push_back(k);
    }
    return true;
}

struct Form {
    const char* name;
    const char* sub;  // the word after the name that picks this form, or null
    Kind kind;
    int args;  // words after the command; -1: one text (quoted, or the rest of the line)
    const char* usage;
};
constexpr Form kForms[] = {
    {"wait", nullptr, Kind::Wait, 1, "wait SECONDS"},
    {"frames", nullptr, Kind::Frames, 1, "frames N"},
    {"tap", nullptr, Kind::Tap, 2, "tap X Y"},
    {"drag", nullptr, Kind::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"rdrag", nullptr, Kind::RightDrag, 5, "rdrag X1 Y1 X2 Y2 SECONDS"},
    {"rclick", nullptr, Kind::RightClick, 2, "rclick X Y"},
    {"hold", nullptr, Kind::Hold, 3, "hold X Y SECONDS"},
    {"tap-world", nullptr, Kind::TapWorld, 2, "tap-world X Z"},
    {"drag-world", nullptr, Kind::DragWorld, 5, "drag-world X1 Z1 X2 Z2 SECONDS"},
    {"touch-tap", nullptr, Kind::TouchTap, 2, "touch-tap X Y"},
    {"touch-drag", nullptr, Kind::TouchDrag, 5, "touch-drag X1 Y1 X2 Y2 SECONDS"},
    {"scroll", nullptr, Kind::Scroll, 3, "scroll X Y AMOUNT"},
    {"pinch", nullptr, Kind::Pinch, 4, "pinch X Y FACTOR SECONDS"},
    {"key", nullptr, Kind::Key, 1, "key NAME"},
    {"click", nullptr, Kind::Click, -1, "click \"LABEL\""},
    {"type", nullptr, Kind::Type, -1, "type \"TEXT\""},
    {"shot", nullptr, Kind::Shot, 1, "shot NAME.png"},
    {"timing", "begin", Kind::TimingBegin, 1, "timing begin"},
    {"timing", "end", Kind::TimingEnd, 2, "timing end FILE.json"},
    {"quit", nullptr, Kind::Quit, 0, "quit"},
};

// The form a line's words ask for; null with `error` set when there is none.
const Form* FindForm(const std::vector<std::string>& words, std::string& error) {
    std::string usages;
    for (const Form& f : kForms) {
        if (words[0] != f.name) continue;
        if (!f.sub || (words.size() > 1 && words[1] == f.sub)) return &f;
        usages += std::string(usages.empty() ? "expected '" : "' or '") + f.usage;
    }
    error = usages.empty() ? "unknown command '" + words[0] + "'" : usages + "'";
    return nullptr;
}

// A file name that lands in the output folder and nowhere else, with `extension` added when it
// lacks it.
bool OutputName(const char* what, const std::string& extension, std::string& name,
                std::string& error) {
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
        error = std::string(what) + " takes a file name, not a path: '" + name + "'";
        return false;
    }
    if (name.size() < extension.size() ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        name += extension;
    return true;
}

bool ParsePoints(const std::vector<std::string>& words, size_t count, ReplayCommand& c) {
    float v[4] = {};
    for (size_t i = 0; i < count; ++i)
        if (!ParseFloat(words[1 + i], v[i])) return false;
    c.from = {v[0], v[1]};
    if (count == 4) c.to = {v[2], v[3]};
    return true;
}

// The text argument of click and type: one quoted word, or the bare rest of the line.
bool TextArgument(const std::string& line, const std::vector<std::string>& words,
                  std::string& out) {
    size_t gap = line.find_first_of(" \t");
    std::string rest = gap == std::string::npos ? std::string() : Trim(line.substr(gap));
    if (rest.empty()) return false;
    if (rest.front() == '"') {
        if (words.size() != 2) return false;
        out = words[1];
        return true;
    }
    out = rest;
    return true;
}

bool ParseLine(const std::string& line, ReplayCommand& c, std::string& error) {
    std::vector<std::string> words;
    if (!SplitWords(line, words, error)) return false;
    const Form* form = FindForm(words, error);
    if (!form) return false;
    c.kind = form->kind;
    const std::string usage = std::string("expected '") + form->usage + "'";
    if (form->args >= 0 && static_cast<int>(words.size()) - 1 != form->args) {
        error = usage;
        return false;
    }
    switch (c.kind) {
        case Kind::Wait:
            if (!ParseFloat(words[1], c.seconds) || c.seconds < 0) return error = usage, false;
            return true;
        case Kind::Frames:
            if (!ParseInt(words[1], c.frames) || c.frames < 0) return error = usage, false;
            return true;
        case Kind::Tap:
        case Kind::RightClick:
        case Kind::TapWorld:
        case Kind::TouchTap:
            if (!ParsePoints(words, 2, c)) return error = usage, false;
            return true;
        case Kind::Hold:
            // A drag that goes nowhere.
            if (!ParsePoints(words, 2, c) || !ParseFloat(words[3], c.seconds) || c.seconds < 0)
                return error = usage, false;
            c.to = c.from;
            return true;
        case Kind::Scroll:
            if (!ParsePoints(words, 2, c) || !ParseFloat(words[3], c.amount))
                return error = usage, false;
            return true;
        case Kind::Pinch:
            if (!ParsePoints(words, 2, c) || !ParseFloat(words[3], c.amount) || !(c.amount > 0) ||
                !ParseFloat(words[4], c.seconds) || c.seconds < 0)
                return error = usage, false;
            return true;
        case Kind::Drag:
        case Kind::RightDrag:
        case Kind::DragWorld:
        case Kind::TouchDrag:
            if (!ParsePoints(words, 4, c) || !ParseFloat(words[5], c.seconds) || c.seconds < 0)
                return error = usage, false;
            return true;
        case Kind::Key:
            if (!ParseKeys(words[1], c.keys)) {
                error = "unknown key '" + words[1] + "'";
                return false;
            }
            return true;
        case Kind::Click:
        case Kind::Type:
            if (!TextArgument(line, words, c.text)) return error = usage, false;
            if (c.kind == Kind::Click && c.text.empty()) return error = usage, false;
            return true;
        case Kind::Shot:
            c.text = words[1];
            return OutputName("a shot", ".png", c.text, error);
        case Kind::TimingEnd:
            c.text = words[2];
            return OutputName("timing end", ".json", c.text, error);
        case Kind::TimingBegin:
        case Kind::Quit:
            return true;
    }
    return true;
}

std::string Describe(const engine::GameObject* go) {
    return go ? "'" + go->name + "'" : "nothing";
}

}  // namespace

std::optional<ReplayScript> ParseReplayScript(const std::string& text, std::string& error) {
    ReplayScript script;
    std::istringstream in(text);
    int lineNo = 0;
    int timingSince = 0;  // the line of the open `timing begin`, or 0
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ReplayCommand c;
        c.line = lineNo;
        std::string why;
        if (ParseLine(line, c, why)) {
            if (c.kind == Kind::TimingBegin && timingSince)
                why = "timing already began on line " + std::to_string(timingSince);
            if (c.kind == Kind::TimingEnd && !timingSince) why = "timing end without timing begin";
        }
        if (!why.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        if (c.kind == Kind::TimingBegin) timingSince = lineNo;
        if (c.kind == Kind::TimingEnd) timingSince = 0;
        script.push_back(std::move(c));
    }
    if (timingSince) {
        error = "line " + std::to_string(timingSince) + ": timing begin without timing end";
        return std::nullopt;
    }
    return script;
}

engine::GameObject* FindControlByLabel(const std::string& label) {
    namespace ui = engine::ui;
    ui::Canvas::ForceUpdateCanvases();
    auto items = ui::Canvas::BuildDrawList();
    // Front to back, so that a dialog wins over what it covers.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        ui::Graphic* g = it->graphic.get();
        if (!g || it->alpha <= 0.0f) continue;
        engine::GameObject* go = g->gameObject();
        bool match = go->name == label;
        if (!match)
            if (auto* t = dynamic_cast<ui::Text*>(g))
                match = g->color.a > 0.0f && Trim(t->displayedText()) == label;
        if (!match) continue;
        if (auto* h = ui::ExecuteEvents::GetEventHandler<ui::IPointerClickHandler>(go)) return h;
        if (auto* h = ui::ExecuteEvents::GetEventHandler<ui::IPointerDownHandler>(go)) return h;
        return go;
    }
    return nullptr;
}

ReplayPlayer::ReplayPlayer(ReplayScript script, std::string screenshotDir)
    : script_(std::move(script)),
      screenshotDir_(screenshotDir.empty() ? std::string(".") : std::move(screenshotDir)) {
    finished_ = script_.empty();
}

void ReplayPlayer::Fail(const ReplayCommand& c, const std::string& message) {
    error_ = "line " + std::to_string(c.line) + ": " + message;
    finished_ = true;
}

void ReplayPlayer::Next() {
    ++index_;
    started_ = false;
    if (index_ >= script_.size()) finished_ = true;
}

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
    const engine::Vector3 p = camera->WorldToScreenPoint({plan.x, 0.0f, plan.y});
    char where[96];
    std::snprintf(where, sizeof where, "the plan point (%g, %g)", plan.x, plan.y);
    if (!(p.z > 0.0f)) {
        Fail(c, std::string(where) + " is behind the camera");
        return std::nullopt;
    }
    if (!(p.x >= 0.0f && p.x < static_cast<float>(engine::Input::screenWidth()) && p.y >= 0.0f &&
          p.y < static_cast<float>(engine::Input::screenHeight()))) {
        Fail(c, std::string(where) + " is off the window");
        return std::nullopt;
    }
    return Vector2(p.x, p.y);
}

std::optional<Vector2> ReplayPlayer::MovePoint(const ReplayCommand& c, int frame) {
    const float t = static_cast<float>(std::min(frame, totalFrames_)) /
                    static_cast<float>(std::max(totalFrames_, 1));
    const Vector2 at = c.from + (c.to - c.from) * t;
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
        // A click must land where the user would see the control, not on something covering it.
        engine::GameObject* hit = engine::ui::EventSystem::RaycastTop(pressAt_);
        if (!hit || !hit->transform()->IsChildOf(target->transform()))
            return Fail(c, "the control \"" + c.text + "\" is covered by " + Describe(hit));
    }
}

void ReplayPlayer::WriteTiming(const ReplayCommand& c) {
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
            if (frame_ <= totalFrames_) {
                auto at = MovePoint(c, frame_);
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
            const int last = c.kind == Kind::TouchTap ? 0 : totalFrames_;
            if (frame_ > last + 1) return false;
            const auto phase = frame_ == 0      ? engine::TouchPhase::Began
                               : frame_ <= last ? engine::TouchPhase::Moved
                                                : engine::TouchPhase::Ended;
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
                for (engine::KeyCode k : c.keys) Input::InjectKey(k, true);
            } else if (frame_ == 1) {
                for (auto k = c.keys.rbegin(); k != c.keys.rend(); ++k) Input::InjectKey(*k, false);
            } else {
                return false;
            }
            ++frame_;
            return true;
        case Kind::Type:
            if (frame_++ > 0) return false;
            Input::InjectText(c.text);
            return true;
        case Kind::Shot:
            if (frame_++ > 0) return false;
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
        case Kind::Quit:
            engine::Application::Quit();
            finished_ = true;
            return true;
    }
    return false;
}

void ReplayPlayer::BeforeFrame(float dt) {
    while (!finished_) {
        const ReplayCommand& c = script_[index_];
        if (!started_) {
            StartCommand(c, dt);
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
    out.close();
    if (!out) return Fail(at, "could not write " + path.string());
    shots_.push_back(path.string());
}

}  // namespace Tovrin
