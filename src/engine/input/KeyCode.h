#pragma once

#include <string_view>

namespace engine {

// Keys and mouse buttons the app reacts to. Mouse buttons are keys too, so that
// Input::GetKey(KeyCode::Mouse0) and Input::GetMouseButton(0) agree.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Space, Backspace, Delete, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt, LeftCommand, RightCommand,
    Plus, Minus, Home, End, PageUp, PageDown,
    Mouse0, Mouse1, Mouse2,
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;

// The key a replay script names: the enumerator's own name ("LeftControl", "Alpha1", "F5") or a
// short form ("ctrl", "esc", "enter", "up", "1", "+"), in any case. None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
// The enumerator's name, e.g. "LeftControl"; empty for values outside the enumeration.
std::string_view KeyCodeName(KeyCode key);

}  // namespace engine
