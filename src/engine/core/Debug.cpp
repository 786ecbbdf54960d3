/*
 * Sends each line to the sink if one is set, otherwise to standard error.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {

void Debug::Write(const std::string& msg, LogType type) {
    if (!logEnabled) return;
    if (sink) {
        sink(msg, type);
        return;
    }
    std::fprintf(stderr, "%s\n", msg.c_str());
}

}  // namespace engine
