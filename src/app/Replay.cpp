#include "app/Replay.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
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
    Kind kind;
    int args;  // words after the command; -1: one text (quoted, or the rest of the line)
    const char* usage;
};
constexpr Form kForms[] = {
    {"wait", Kind::Wait, 1, "wait SECONDS"},
    {"frames", Kind::Frames, 1, "frames N"},
    {"tap", Kind::Tap, 2, "tap X Y"},
    {"drag", Kind::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"rdrag", Kind::RightDrag, 5, "rdrag X1 Y1 X2 Y2 SECONDS"},
    {"scroll", Kind::Scroll, 3, "scroll X Y AMOUNT"},
    {"pinch", Kind::Pinch, 4, "pinch X Y FACTOR SECONDS"},
    {"key", Kind::Key, 1, "key NAME"},
    {"click", Kind::Click, -1, "click \"LABEL\""},
    {"type", Kind::Type, -1, "type \"TEXT\""},
    {"shot", Kind::Shot, 1, "shot NAME.png"},
    {"quit", Kind::Quit, 0, "quit"},
};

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
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if (words[0] == f.name) form = &f;
    if (!form) {
        error = "unknown command '" + words[0] + "'";
        return false;
    }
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
            if (!ParseFloat(words[1], c.from.x) || !ParseFloat(words[2], c.from.y))
                return error = usage, false;
            return true;
        case Kind::Scroll:
            if (!ParseFloat(words[1], c.from.x) || !ParseFloat(words[2], c.from.y) ||
                !ParseFloat(words[3], c.amount))
                return error = usage, false;
            return true;
        case Kind::Pinch:
            if (!ParseFloat(words[1], c.from.x) || !ParseFloat(words[2], c.from.y) ||
                !ParseFloat(words[3], c.amount) || !(c.amount > 0) ||
                !ParseFloat(words[4], c.seconds) || c.seconds < 0)
                return error = usage, false;
            return true;
        case Kind::Drag:
        case Kind::RightDrag:
            if (!ParseFloat(words[1], c.from.x) || !ParseFloat(words[2], c.from.y) ||
                !ParseFloat(words[3], c.to.x) || !ParseFloat(words[4], c.to.y) ||
                !ParseFloat(words[5], c.seconds) || c.seconds < 0)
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
            // The name lands in the screenshot folder and nowhere else.
            if (c.text.find_first_of("/\\") != std::string::npos || c.text == "." ||
                c.text == "..") {
                error = "a shot takes a file name, not a path: '" + c.text + "'";
                return false;
            }
            if (c.text.size() < 4 || c.text.compare(c.text.size() - 4, 4, ".png") != 0)
                c.text += ".png";
            return true;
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
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ReplayCommand c;
        c.line = lineNo;
        std::string why;
        if (!ParseLine(line, c, why)) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        script.push_back(std::move(c));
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

void ReplayPlayer::StartCommand(const ReplayCommand& c, float dt) {
    started_ = true;
    frame_ = 0;
    remaining_ = c.seconds;
    totalFrames_ = c.kind == Kind::Frames ? c.frames : 0;
    if (c.kind == Kind::Drag || c.kind == Kind::RightDrag || c.kind == Kind::Pinch)
        totalFrames_ = std::max(1, static_cast<int>(std::lround(c.seconds / std::max(dt, 1e-4f))));
    if (c.kind == Kind::Tap) pressAt_ = ToScreen(c.from);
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
            if (frame_ == 0) {
                Input::InjectMousePosition(pressAt_);
                Input::InjectMouseButton(0, true);
            } else if (frame_ == 1) {
                Input::InjectMouseButton(0, false);
            } else {
                return false;
            }
            ++frame_;
            return true;
        case Kind::Drag:
        case Kind::RightDrag: {
            if (frame_ > totalFrames_ + 1) return false;
            const int button = c.kind == Kind::RightDrag ? 1 : 0;
            if (frame_ == 0) {
                Input::InjectMousePosition(ToScreen(c.from));
                Input::InjectMouseButton(button, true);
            } else if (frame_ <= totalFrames_) {
                float t = static_cast<float>(frame_) / static_cast<float>(totalFrames_);
                Input::InjectMousePosition(ToScreen(c.from + (c.to - c.from) * t));
            } else {
                Input::InjectMouseButton(button, false);
            }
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
        if (StepCommand(c, dt)) return;
        Next();
    }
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
