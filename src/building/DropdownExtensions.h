#pragma once

#include <optional>
#include <string>

namespace Corvane::Maths {

struct DropdownExtensions {
    // Text of the selected option; none when the drop-down is absent, has no options or its
    // value is out of range. Works with any drop-down type that has `options` (each with a
    // `text`) and an integer `value` (field or accessor).
    template <class Dropdown>
    static std::optional<std::string> FindDropdownValue(const Dropdown* dropdown) {
        if (!dropdown || dropdown->options.empty()) return std::nullopt;
        long long index = 0;
        if constexpr (requires { dropdown->value(); })
            index = static_cast<long long>(dropdown->value());
        else
            index = static_cast<long long>(dropdown->value);
        if (index < 0 || index >= static_cast<long long>(dropdown->options.size()))
            return std::nullopt;
        return std::string(dropdown->options[static_cast<size_t>(index)].text);
    }
};

}  // namespace Corvane::Maths
