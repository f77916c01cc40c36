/*
 * Appends one AnalyticsCall for each call received, filling in only the fields that call has.
 */
#include "engine/analytics/RecordingPublisherAnalytics.h"

namespace eng {

void RecordingPublisherAnalytics::GameplayStarted() {
    calls.push_back({.operation = "GameplayStarted"});
}
void RecordingPublisherAnalytics::TutorialStepStarted(int step) {
    calls.push_back(
        {.operation = "TutorialStepStarted", .value = static_cast<double>(step), .hasValue = true});
}
void RecordingPublisherAnalytics::TutorialStepCompleted() {
    calls.push_back({.operation = "TutorialStepCompleted"});
}
// The name goes into id and the score into value, so ("Complete", "L1", 50) prints as
// Progression("Complete", "L1", 50).
void RecordingPublisherAnalytics::Progression(const std::string& status, const std::string& name, int score) {
    calls.push_back({.operation = "Progression",
                     .id = name,
                     .value = static_cast<double>(score),
                     .hasValue = true,
                     .status = status});
}

}  // namespace eng
