/*
 * Sends the same four calls through the currently installed analytics service three times: with
 * none installed, with a recording fake, and after the fake is taken out again. The fake must log
 * the middle round alone, in call order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/analytics/RecordingGameAnalytics.h"

namespace eng {
namespace {

void Report(GameAnalytics& sdk) {
    sdk.Initialize();
    sdk.DesignEvent("TutorialStepStarted: 12_Point");
    sdk.DesignEvent("Lane 2", 0);
    sdk.DesignEvent("PlayTimeReached: 3", 2.5);
}

TEST(GameAnalytics, CurrentIsSilentUntilAServiceIsInstalled) {
    Report(GameAnalytics::Current());

    auto fake = std::make_shared<RecordingGameAnalytics>();
    GameAnalytics::SetCurrent(fake);
    Report(GameAnalytics::Current());
    // An event without a value is not the same call as one with the value 0.
    const std::vector<AnalyticsCall> expected = {
        {.operation = "Initialize"},
        {.operation = "DesignEvent", .id = "TutorialStepStarted: 12_Point"},
        {.operation = "DesignEvent", .id = "Lane 2", .value = 0, .hasValue = true},
        {.operation = "DesignEvent", .id = "PlayTimeReached: 3", .value = 2.5, .hasValue = true},
    };
    EXPECT_EQ(fake->calls, expected);
    EXPECT_EQ(fake->DesignEventIds(),
              (std::vector<std::string>{"TutorialStepStarted: 12_Point", "Lane 2", "PlayTimeReached: 3"}));

    // The test holds its own shared pointer, so the fake's log stays readable after the service is
    // taken out. Its size must still be 4; a call that leaked through would raise it towards 8.
    GameAnalytics::SetCurrent(nullptr);
    Report(GameAnalytics::Current());
    EXPECT_EQ(fake->calls.size(), expected.size());
}

}  // namespace
}  // namespace eng
