#pragma once
// A tutorial at a given step, for tests of the components that complete steps: the controller and a point
// for every step from there to the last, each on an active object, so that every step can complete.
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/RecordingGameAnalytics.h"
#include "engine/analytics/RecordingPublisherAnalytics.h"
#include "engine/core/World.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialPoint.h"

namespace game::test {

inline TutorialController& AddTutorialAt(eng::World& w, int step) {
    eng::Object& root = w.CreateObject("Tutorial");
    TutorialController& tutorial = root.AddComponent<TutorialController>();
    tutorial.activeTutorialIndex = step;
    for (int i = step < 0 ? 0 : step; i < TutorialController::kFinishedIndex; ++i)
        w.CreateObject("Step" + std::to_string(i), &root).AddComponent<TutorialPoint>().tutorialPointIndex =
            i;
    return tutorial;
}

// Makes the point of `step` (from AddTutorialAt) wait for an action of `by` alone.
inline void CompletedOnlyBy(TutorialController& tutorial, int step, eng::Object& by) {
    eng::Object* point = tutorial.gameObject().Find("Step" + std::to_string(step));
    if (point) point->GetComponent<TutorialPoint>()->completedBy = eng::Ref<eng::Object>(by);
}

// Records what reaches the two analytics services while it lives.
struct AnalyticsRecording {
    AnalyticsRecording() {
        eng::PublisherAnalytics::SetCurrent(publisher);
        eng::GameAnalytics::SetCurrent(analytics);
    }
    ~AnalyticsRecording() {
        eng::PublisherAnalytics::SetCurrent(nullptr);
        eng::GameAnalytics::SetCurrent(nullptr);
    }
    AnalyticsRecording(const AnalyticsRecording&) = delete;
    AnalyticsRecording& operator=(const AnalyticsRecording&) = delete;

    // The tutorial's design events, in order.
    std::vector<std::string> TutorialEvents() const {
        std::vector<std::string> out;
        for (const std::string& id : analytics->DesignEventIds())
            if (id.rfind("Tutorial", 0) == 0) out.push_back(id);
        return out;
    }
    void Clear() const { analytics->calls.clear(); }

    std::shared_ptr<eng::RecordingPublisherAnalytics> publisher =
        std::make_shared<eng::RecordingPublisherAnalytics>();
    std::shared_ptr<eng::RecordingGameAnalytics> analytics = std::make_shared<eng::RecordingGameAnalytics>();
};

}  // namespace game::test
