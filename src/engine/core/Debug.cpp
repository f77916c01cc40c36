/*
 * Turns a message into a string, prints it to stderr while echo is on, then hands it to the
 * listeners in the order they subscribed. The subscriber list, id counter, echo flag and nesting
 * depth are shared by the whole process without a lock, so their use belongs on one thread.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <vector>

namespace eng {
namespace {
struct Subscriber {
    int id;
    Debug::Listener listener;
};
std::vector<Subscriber>& Subscribers() {
    static std::vector<Subscriber> subscribers;
    return subscribers;
}
int nextId = 1;
bool echo = true;
int depth = 0;  // a listener that logs does not recurse without end
}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

void Debug::Write(LogType type, std::string_view message) {
    std::string text(message);
    if (echo) {
        const char* prefix = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    // An outermost message and two levels logged from inside listeners are delivered; at depth 3 a
    // message gets no further than the echo above.
    if (depth > 2) return;
    ++depth;
    // Copy so that listeners may (un)subscribe while being called.
    auto snapshot = Subscribers();
    static const std::string noTrace;
    for (auto& s : snapshot) s.listener(text, noTrace, type);
    --depth;
}

int Debug::Subscribe(Listener listener) {
    Subscribers().push_back({nextId, std::move(listener)});
    return nextId++;
}

void Debug::Unsubscribe(int id) {
    auto& subs = Subscribers();
    std::erase_if(subs, [id](const Subscriber& s) { return s.id == id; });
}

void Debug::SetEcho(bool on) {
    echo = on;
}

}  // namespace eng
