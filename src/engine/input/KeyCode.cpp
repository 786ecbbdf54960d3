/*
 * Converts between key codes and text through two constant tables. The name table is indexed by an
 * enumerator's integer value, so its order has to match the enumeration. Looking up a name scans
 * that table and then the list of short forms, while the reverse direction indexes the table
 * directly. Nothing here changes at run time, so calls may come in any order.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Return", "Space", "Backspace", "Delete", "Tab",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftControl", "RightControl", "LeftShift", "RightShift",
    "LeftAlt", "RightAlt", "LeftCommand", "RightCommand",
    "Plus", "Minus", "Home", "End", "PageUp", "PageDown",
    "Mouse0", "Mouse1", "Mouse2",
};
// clang-format on
static_assert(kNames.back() == "Mouse2", "names must follow the enumeration");

// Short forms people write in scripts. A bare modifier means the left one.
constexpr std::pair<std::string_view, KeyCode> kAliases[] = {
    {"esc", KeyCode::Escape},
    {"enter", KeyCode::Return},
    {"del", KeyCode::Delete},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"ctrl", KeyCode::LeftControl},
    {"control", KeyCode::LeftControl},
    {"lctrl", KeyCode::LeftControl},
    {"rctrl", KeyCode::RightControl},
    {"shift", KeyCode::LeftShift},
    {"lshift", KeyCode::LeftShift},
    {"rshift", KeyCode::RightShift},
    {"alt", KeyCode::LeftAlt},
    {"lalt", KeyCode::LeftAlt},
    {"ralt", KeyCode::RightAlt},
    {"cmd", KeyCode::LeftCommand},
    {"command", KeyCode::LeftCommand},
    {"+", KeyCode::Plus},
    {"-", KeyCode::Minus},
    {"pgup", KeyCode::PageUp},
    {"pgdn", KeyCode::PageDown},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so a char that may be signed
        // goes through unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    // A digit is mapped by its offset, so "7" gives Alpha0 + 7 = Alpha7. This relies on Alpha0 to
    // Alpha9 being consecutive in the enumeration.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    // "None" names nothing a script could press.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
    // Short forms are tried after the full names, so an enumerator's own name would win over an
    // equal alias.
    for (const auto& [alias, key] : kAliases)
        if (EqualsIgnoreCase(name, alias)) return key;
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    // An enum can hold any integer through a cast, so the index is checked at both ends before the
    // table is read.
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[i] : std::string_view{};
}

}  // namespace engine
