/*
 * Keeps one process-wide service in a function-local static that starts out silent, so reports can
 * be made before anything is installed.
 */
#include "engine/analytics/PublisherAnalytics.h"

namespace eng {
namespace {
class SilentPublisherAnalytics final : public PublisherAnalytics {
public:
    void GameplayStarted() override {}
    void TutorialStepStarted(int) override {}
    void TutorialStepCompleted() override {}
    void Progression(const std::string&, const std::string&, int) override {}
};
std::shared_ptr<PublisherAnalytics>& Slot() {
    static std::shared_ptr<PublisherAnalytics> service = std::make_shared<SilentPublisherAnalytics>();
    return service;
}
}  // namespace

PublisherAnalytics& PublisherAnalytics::Current() {
    return *Slot();
}
void PublisherAnalytics::SetCurrent(std::shared_ptr<PublisherAnalytics> service) {
    // Null becomes a new silent service. References taken earlier from Current dangle if the slot
    // was the old service's last owner.
    Slot() = service ? std::move(service) : std::make_shared<SilentPublisherAnalytics>();
}

}  // namespace eng
