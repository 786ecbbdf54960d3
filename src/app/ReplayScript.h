#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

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
        HoldKey,
        Click,
        Type,
        Shot,
        TimingBegin,
        TimingEnd,
        // The window manager's close request, as the window's close button sends it.
        Close,
        // The system's end signal (SIGTERM), as at a shutdown.
        EndSignal,
        Quit
    };

    Kind kind = Kind::Wait;
    int line = 0;          // 1-based line in the script
    float seconds = 0.0f;  // wait, the drags, hold, pinch, hold-key
    int frames = 0;        // frames
    // scroll: wheel notches, positive away from the user; pinch: how many times farther apart
    // the fingers end than they start (below 1: closer together).
    float amount = 0.0f;
    // Window points from the top left, as a user sees them: tap, rclick, hold, touch-tap, scroll
    // and pinch (from), drag, rdrag and touch-drag (from, to). tap-world (from) and drag-world
    // (from, to): plan points in metres, x and z on the ground.
    engine::Vector2 from{0.0f};
    engine::Vector2 to{0.0f};
    // key and hold-key: the modifiers in the order written, then the key.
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

}  // namespace Tovrin
