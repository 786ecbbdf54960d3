#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform's log. Lines go to standard error unless a sink is set (tests, the app's console).
// With logging switched off nothing is written.
class Debug {
  public:
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    static void Log(const std::string& msg) { Write(msg, LogType::Log); }
    static void LogWarning(const std::string& msg) { Write(msg, LogType::Warning); }
    static void LogError(const std::string& msg) { Write(msg, LogType::Error); }
    static void Write(const std::string& msg, LogType type);

    static inline bool logEnabled = true;
    using Sink = std::function<void(const std::string&, LogType)>;
    static inline Sink sink;
};

}  // namespace engine
