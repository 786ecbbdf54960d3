#pragma once

#include "engine/math/Math.h"

namespace Tovrin::viewer {

// Colours, texts and sizes of the viewer's interface, shared by the screen and its controls.
inline const engine::Color kAccent{0.13f, 0.42f, 0.85f, 1.0f};
inline const engine::Color kInk{0.12f, 0.16f, 0.23f, 1.0f};
inline const engine::Color kMuted{0.42f, 0.47f, 0.55f, 1.0f};
inline const engine::Color kChip{0.91f, 0.93f, 0.97f, 1.0f};
inline const engine::Color kSky{0.79f, 0.86f, 0.93f, 1.0f};

inline constexpr const char* k3dHint =
    "Drag to turn  \xC2\xB7  two fingers or right-drag to move  \xC2\xB7  pinch or the wheel to "
    "zoom";
inline constexpr const char* kTopHint = "Drag to move  \xC2\xB7  pinch or the wheel to zoom";
inline constexpr const char* kHintSeparator = "  \xC2\xB7  ";
// Room between the hint's pill and the screen's sides, and between the pill and its text.
inline constexpr float kHintMargin = 24.0f;
inline constexpr float kHintPadding = 24.0f;

}  // namespace Tovrin::viewer
