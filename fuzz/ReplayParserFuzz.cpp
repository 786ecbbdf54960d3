// The replay script parser on any text: a script or a message naming the bad line, never more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = Tovrin::ParseReplayScript(text, error);
    if (!script && error.rfind("line ", 0) != 0) std::abort();
    return 0;
}
