#pragma once
// Reports gameplay to the two analytics services. Survives scene loads; a second one removes itself.
#include <string>

#include "engine/core/Component.h"

namespace game {

class TandrelEventsManager : public eng::Behaviour<TandrelEventsManager> {
public:
    static inline eng::Ref<TandrelEventsManager> instance;
    bool playtimeProgressionStarted = false;

    void CallGameplayStarted();
    void CallTutorialStepStarted(int activeTutorialIndex, const std::string& stepName);
    void CallTutorialStepCompleted(int tutorialIndex, const std::string& stepName);
    void CallProgressionEvent();
    void StartPlayTimeForAnalytics();
    void CustomEvent_GA(const std::string& eventName, int value);
    void CustomEvent_Tandrel(const std::string& name, int value);
    void CustomEvent(const std::string& eventName, const std::string& value);

    int ExecutionOrder() const override { return -1000; }
    void OnCreate() override;
    std::string_view TypeName() const override { return "TandrelEventsManager"; }
};

}  // namespace game
