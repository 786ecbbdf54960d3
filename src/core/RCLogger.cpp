/*
 * Decides for each message whether it reaches the console, and passes it to OnLog either way.
 * LogWarning and LogError only fix the type and go through Log, which calls LogToConsole when a
 * switch allows it. The switches are read on every call, so a changed one takes effect with the
 * next message.
 */
#include "core/RCLogger.h"

#include "core/BuildOptions.h"

namespace Corvane::Designer {

const char* RCLogger::CategoryName(LogCategory c) {
    switch (c) {
        case LogCategory::General:
            return "General";
        case LogCategory::FileSystem:
            return "FileSystem";
        case LogCategory::Screenshot:
            return "Screenshot";
        case LogCategory::Floormap:
            return "Floormap";
        case LogCategory::Interior:
            return "Interior";
        case LogCategory::Building:
            return "Building";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "General";
}

void RCLogger::Log(const std::string& msg, LogCategory category, LogType type) {
    // With DEBUG_MODE on and LOG_FILE_SYSTEM off, a FileSystem error is printed but a FileSystem
    // warning is not.
    bool debugPrint =
        BuildOptions::DEBUG_MODE &&
        (category == LogCategory::General || type == LogType::Error || type == LogType::Exception);
    bool categoryOn = false;
    switch (category) {
        case LogCategory::FileSystem:
            categoryOn = BuildOptions::LOG_FILE_SYSTEM;
            break;
        case LogCategory::Screenshot:
            categoryOn = BuildOptions::LOG_SCREENSHOTS;
            break;
        case LogCategory::Floormap:
            categoryOn = BuildOptions::LOG_FLOORMAP;
            break;
        case LogCategory::Interior:
            categoryOn = BuildOptions::LOG_INTERIOR;
            break;
        case LogCategory::Building:
            categoryOn = BuildOptions::LOG_BUILDING;
            break;
        // General has no switch of its own, so debugPrint alone decides about it.
        case LogCategory::General:
            break;
    }
    if (debugPrint || categoryOn) LogToConsole(msg, category, type);
    // Stands outside the check so that listeners also get what the console does not show. Handlers
    // run at once, so one that logs on every message would call itself without end.
    OnLog.Invoke(msg, category, type);
}

void RCLogger::LogWarning(const std::string& msg, LogCategory category) {
    Log(msg, category, LogType::Warning);
}

void RCLogger::LogError(const std::string& msg, LogCategory category) {
    Log(msg, category, LogType::Error);
}

void RCLogger::LogToConsole(const std::string& msg, LogCategory category, LogType type) {
    std::string line = std::string("[") + CategoryName(category) + "] " + msg;
    switch (type) {
        case LogType::Error:
        // Exceptions share the error level; the category prefix does not tell the two apart.
        case LogType::Exception:
            engine::Debug::Write(line, LogType::Error);
            break;
        case LogType::Warning:
            engine::Debug::Write(line, LogType::Warning);
            break;
        default:
            engine::Debug::Write(line, LogType::Log);
            break;
    }
}

}  // namespace Corvane::Designer
