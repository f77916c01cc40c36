#pragma once
// Reports gameplay to the two analytics services. Survives scene loads; a second one removes itself.
// Debug-log lines name the event only, never a service's keys or settings.
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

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
    // Any other value is sent as its text: numbers in decimal, bools as "True"/"False".
    template <class T>
    void CustomEvent(const std::string& eventName, const T& value) {
        CustomEvent(eventName, ToText(value));
    }

    int ExecutionOrder() const override { return -1000; }
    void OnCreate() override;
    std::string_view TypeName() const override { return "TandrelEventsManager"; }

private:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream text;
            text << value;
            return text.str();
        }
    }
    eng::Routine PlayTime();
    void Design(const std::string& id);

    int playTimeMinutes_ = 0;
};

}  // namespace game
