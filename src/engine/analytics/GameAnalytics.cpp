/*
 * Keeps one process-wide service in a function-local static, created on first use with a silent
 * implementation.
 */
#include "engine/analytics/GameAnalytics.h"

namespace eng {
namespace {
class SilentGameAnalytics final : public GameAnalytics {
public:
    void Initialize() override {}
    void DesignEvent(const std::string&) override {}
    void DesignEvent(const std::string&, double) override {}
};
std::shared_ptr<GameAnalytics>& Slot() {
    static std::shared_ptr<GameAnalytics> service = std::make_shared<SilentGameAnalytics>();
    return service;
}
}  // namespace

GameAnalytics& GameAnalytics::Current() {
    return *Slot();
}
void GameAnalytics::SetCurrent(std::shared_ptr<GameAnalytics> service) {
    // The slot must never hold null, because Current dereferences it unchecked.
    Slot() = service ? std::move(service) : std::make_shared<SilentGameAnalytics>();
}

}  // namespace eng
