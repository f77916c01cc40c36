#pragma once
// A game-analytics fake for tests: keeps every call in order.
#include <vector>

#include "engine/analytics/AnalyticsCall.h"
#include "engine/analytics/GameAnalytics.h"

namespace eng {

class RecordingGameAnalytics : public GameAnalytics {
public:
    std::vector<AnalyticsCall> calls;

    void Initialize() override;
    void DesignEvent(const std::string& id) override;
    void DesignEvent(const std::string& id, double value) override;
    // The ids of the design events, in order, for comparing with a list.
    std::vector<std::string> DesignEventIds() const;
};

}  // namespace eng
