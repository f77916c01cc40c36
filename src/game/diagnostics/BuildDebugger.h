#pragma once
// The on-screen log: every debug-log message, newest first, in a text area over the top of the screen.
// Only listens while enabled. A development aid: keep it off in what players run.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace game {

class BuildDebugger : public eng::Behaviour<BuildDebugger> {
public:
    static constexpr std::size_t kMaxCodePoints = 5000;   // a longer log is cut ...
    static constexpr std::size_t kKeptCodePoints = 4000;  // ... to its newest this many characters

    static inline std::string myLog;  // shared by all instances, newest message first
    std::string output;               // the last message
    std::string stack;                // its stack trace

    void Log(const std::string& logString, const std::string& stackTrace, eng::LogType type);

    // UTF-8 text measured and cut in code points, never inside a sequence.
    static std::size_t CodePointCount(std::string_view text);
    static std::string FirstCodePoints(std::string_view text, std::size_t count);

    void OnEnable() override;
    void OnDisable() override;
    void OnGui() override;
    std::string_view TypeName() const override { return "BuildDebugger"; }

private:
    // The log subscription; a copy starts unsubscribed, and going away unsubscribes.
    struct Subscription {
        int id = 0;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();
    };
    Subscription subscription_;
};

}  // namespace game
