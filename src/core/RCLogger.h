#pragma once

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"

namespace Corvane::Designer {

// Categorised logging. A message is printed only when its switch in BuildOptions is on (or, in
// debug mode, when it is general or an error); the OnLog event fires for every message.
class RCLogger {
  public:
    enum class LogCategory {
        General = 0,
        FileSystem = 1,
        Screenshot = 2,
        Floormap = 3,
        Interior = 4,
        Building = 5
    };
    using LogType = engine::Debug::LogType;

    static void Log(const std::string& msg, LogCategory category = LogCategory::General,
                    LogType type = LogType::Log);
    static void LogWarning(const std::string& msg, LogCategory category = LogCategory::General);
    static void LogError(const std::string& msg, LogCategory category = LogCategory::General);
    // Prints "[Category] msg" to the platform's error, warning or normal log.
    static void LogToConsole(const std::string& msg, LogCategory category, LogType type);

    static const char* CategoryName(LogCategory category);

    static inline engine::Event<const std::string&, LogCategory, LogType> OnLog;
};

}  // namespace Corvane::Designer
