/*
 * Runs four publisher calls through the current service before, during and after a recording fake
 * is installed. The fake's log must hold exactly the middle round, with numbers, ids and statuses
 * in their own fields.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/analytics/RecordingPublisherAnalytics.h"

namespace eng {
namespace {

void Report(PublisherAnalytics& sdk) {
    sdk.GameplayStarted();
    sdk.TutorialStepStarted(12);
    sdk.TutorialStepCompleted();
    sdk.Progression("Start", "Lane 2_0", 0);
}

TEST(PublisherAnalytics, CurrentIsSilentUntilAServiceIsInstalled) {
    Report(PublisherAnalytics::Current());  // nothing to see, nothing to break

    auto fake = std::make_shared<RecordingPublisherAnalytics>();
    PublisherAnalytics::SetCurrent(fake);
    Report(PublisherAnalytics::Current());
    const std::vector<AnalyticsCall> expected = {
        {.operation = "GameplayStarted"},
        {.operation = "TutorialStepStarted", .value = 12, .hasValue = true},
        {.operation = "TutorialStepCompleted"},
        {.operation = "Progression", .id = "Lane 2_0", .value = 0, .hasValue = true, .status = "Start"},
    };
    EXPECT_EQ(fake->calls, expected);

    // Null brings back the silent state, and the last round must run without reaching the fake:
    // its log stays at 4 entries, not 8.
    PublisherAnalytics::SetCurrent(nullptr);
    Report(PublisherAnalytics::Current());
    EXPECT_EQ(fake->calls.size(), expected.size());
}

}  // namespace
}  // namespace eng
