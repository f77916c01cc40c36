/*
 * Appends one AnalyticsCall for each call received, so a test can compare the whole sequence.
 */
#include "engine/analytics/RecordingGameAnalytics.h"

namespace eng {

void RecordingGameAnalytics::Initialize() {
    calls.push_back({.operation = "Initialize"});
}
void RecordingGameAnalytics::DesignEvent(const std::string& id) {
    calls.push_back({.operation = "DesignEvent", .id = id});
}
// Setting hasValue keeps a reported 0 distinct from a call without a value.
void RecordingGameAnalytics::DesignEvent(const std::string& id, double value) {
    calls.push_back({.operation = "DesignEvent", .id = id, .value = value, .hasValue = true});
}

// Initialize entries are skipped, while repeated ids stay in.
std::vector<std::string> RecordingGameAnalytics::DesignEventIds() const {
    std::vector<std::string> ids;
    for (const auto& c : calls)
        if (c.operation == "DesignEvent") ids.push_back(c.id);
    return ids;
}

}  // namespace eng
