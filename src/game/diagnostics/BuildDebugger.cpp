/*
 * Collects log messages into one shared string and draws it as a text area. OnEnable subscribes
 * Log and OnDisable drops the subscription; in between, new messages go in at the front, and OnGui
 * stores back whatever the text area returns.
 */
#include "game/diagnostics/BuildDebugger.h"

#include "engine/core/World.h"
#include "engine/ui/Gui.h"

namespace game {
namespace {
bool StartsCodePoint(char byte) {
    // UTF-8 continuation bytes have 10 as their top two bits, so of the two bytes of é, C3 A9,
    // only the first counts.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}
}  // namespace

void BuildDebugger::Subscription::Reset() {
    if (id != 0) eng::Debug::Unsubscribe(id);
    id = 0;
}

std::size_t BuildDebugger::CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text)
        if (StartsCodePoint(byte)) ++count;
    return count;
}

std::string BuildDebugger::FirstCodePoints(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!StartsCodePoint(text[i])) continue;
        // Byte i opens the first code point too many: for "aéb" and a count of 2 that is byte 3.
        if (seen == count) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

void BuildDebugger::OnEnable() {
    subscription_.Reset();
    eng::Ref<BuildDebugger> self(this);
    subscription_.id = eng::Debug::Subscribe(
        [self](const std::string& message, const std::string& trace, eng::LogType type) {
            if (self) self->Log(message, trace, type);
        });
}

void BuildDebugger::OnDisable() {
    subscription_.Reset();
}

void BuildDebugger::Log(const std::string& logString, const std::string& stackTrace, eng::LogType) {
    output = logString;
    stack = stackTrace;
    myLog = logString + "\n" + myLog;
    // A cut leaves room for 1000 more characters, so the text is not cut again on each message.
    if (CodePointCount(myLog) > kMaxCodePoints) myLog = FirstCodePoints(myLog, kKeptCodePoints);
}

void BuildDebugger::OnGui() {
    const eng::Vec2 screen = world().screenSize;
    myLog = eng::Gui::TextArea(eng::Rect(10, 10, screen.x - 10, 0.3f * screen.y), myLog);
}

}  // namespace game
