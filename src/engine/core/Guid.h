#pragma once

#include <string>

namespace engine {

// A new random GUID in its 36-character form: 32 lower-case hexadecimal digits in groups
// 8-4-4-4-12 (version 4).
std::string NewGuid();
bool IsGuid(const std::string& text);

}  // namespace engine
