#pragma once
// The debug log: every message reaches every subscriber, the engine's own included.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogType { Log, Warning, Error };

class Debug {
public:
    using Listener =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Returns an id for Unsubscribe. Listeners may subscribe or unsubscribe from inside a callback.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Whether messages are also printed to stderr (on by default; tests may silence it).
    static void SetEcho(bool echo);
};

}  // namespace eng
