#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Tovrin {

// The largest plan file the commands read: real plans are a few hundred kilobytes.
inline constexpr std::size_t kPlanFileLimit = 64u << 20;
// The largest replay script: a long one is a few thousand lines.
inline constexpr std::size_t kReplayScriptLimit = 16u << 20;

// Reads a whole file named on the command line, never more than `limit` bytes: a folder, a
// file larger than the limit (refused before reading when its size is known) and a read error
// give nothing and say why in `why` (no file name, no line break).
std::optional<std::string> ReadInputFile(const std::string& path, std::size_t limit,
                                         std::string& why);

}  // namespace Tovrin
