#pragma once
// One call a recording analytics fake received.
#include <ostream>
#include <string>

namespace eng {

struct AnalyticsCall {
    std::string operation{};  // the interface's method name, e.g. "DesignEvent"
    std::string id{};         // design-event id or progression name; empty where the call has none
    double value = 0;         // step, score or design value
    bool hasValue = false;    // DesignEvent(id) and DesignEvent(id, 0) differ
    std::string status{};     // progression status

    bool operator==(const AnalyticsCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AnalyticsCall& c) {
    out << c.operation << "(";
    if (!c.status.empty()) out << '"' << c.status << "\", ";
    if (!c.id.empty()) out << '"' << c.id << '"' << (c.hasValue ? ", " : "");
    if (c.hasValue) out << c.value;
    return out << ")";
}

}  // namespace eng
