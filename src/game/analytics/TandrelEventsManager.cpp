#include "game/analytics/TandrelEventsManager.h"

#include "engine/core/World.h"

namespace game {

void TandrelEventsManager::OnCreate() {
    if (instance && instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = eng::Ref<TandrelEventsManager>(this);
    world().MarkPersistent(gameObject());
}
void TandrelEventsManager::CallGameplayStarted() {}
void TandrelEventsManager::CallTutorialStepStarted(int, const std::string&) {}
void TandrelEventsManager::CallTutorialStepCompleted(int, const std::string&) {}
void TandrelEventsManager::CallProgressionEvent() {}
void TandrelEventsManager::StartPlayTimeForAnalytics() {}
void TandrelEventsManager::CustomEvent_GA(const std::string&, int) {}
void TandrelEventsManager::CustomEvent_Tandrel(const std::string&, int) {}
void TandrelEventsManager::CustomEvent(const std::string&, const std::string&) {}

}  // namespace game
