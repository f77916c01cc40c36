#pragma once
// A publisher-analytics fake for tests: keeps every call in order.
#include <vector>

#include "engine/analytics/AnalyticsCall.h"
#include "engine/analytics/PublisherAnalytics.h"

namespace eng {

class RecordingPublisherAnalytics : public PublisherAnalytics {
public:
    std::vector<AnalyticsCall> calls;

    void GameplayStarted() override;
    void TutorialStepStarted(int step) override;
    void TutorialStepCompleted() override;
    void Progression(const std::string& status, const std::string& name, int score) override;
};

}  // namespace eng
