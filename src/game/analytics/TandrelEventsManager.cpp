/*
 * Turns gameplay calls into events for the publisher service, the game-analytics service or both,
 * and echoes each one to the debug log. Plain events go through Design, which sends the id and
 * logs it; calls that carry a number or a progression go to their service directly and log their
 * own text. A routine started once adds a play-time event for each real minute.
 */
#include "game/analytics/TandrelEventsManager.h"

#include "engine/analytics/GameAnalytics.h"
#include "engine/analytics/PublisherAnalytics.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"

namespace game {
namespace {
constexpr const char* kStartedStatus = "Start";
constexpr double kMinute = 60.0;  // seconds of real time

void Note(const std::string& event) {
    eng::Debug::Log("[Analytics] " + event);
}
}  // namespace

void TandrelEventsManager::OnCreate() {
    // A later copy destroys its whole object and returns before Initialize, so the surviving
    // instance and the service set-up are left as they were.
    if (instance && instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = eng::Ref<TandrelEventsManager>(this);
    eng::GameAnalytics::Current().Initialize();
    world().MarkPersistent(gameObject());
}

void TandrelEventsManager::Design(const std::string& id) {
    eng::GameAnalytics::Current().DesignEvent(id);
    Note(id);
}

void TandrelEventsManager::CallGameplayStarted() {
    eng::PublisherAnalytics::Current().GameplayStarted();
    Design("GameplayStarted");
}

void TandrelEventsManager::CallTutorialStepStarted(int activeTutorialIndex, const std::string& stepName) {
    eng::PublisherAnalytics::Current().TutorialStepStarted(activeTutorialIndex);
    Design("TutorialStepStarted: " + std::to_string(activeTutorialIndex) + "_" + stepName);
}

void TandrelEventsManager::CallTutorialStepCompleted(int tutorialIndex, const std::string& stepName) {
    eng::PublisherAnalytics::Current().TutorialStepCompleted();
    Design("TutorialStepCompleted: " + std::to_string(tutorialIndex) + "_" + stepName);
}

// The level number is read from the GameController, so without one no event is sent.
void TandrelEventsManager::CallProgressionEvent() {
    if (!GameController::instance) return;
    Design("LevelReached: " + std::to_string(GameController::instance->levelIndex));
}

void TandrelEventsManager::StartPlayTimeForAnalytics() {
    // The flag is never cleared here, so repeated calls cannot start a second counter that would
    // report each minute twice.
    if (playtimeProgressionStarted) return;
    playtimeProgressionStarted = true;
    playTimeMinutes_ = 0;
    StartRoutine(PlayTime());
}

eng::Routine TandrelEventsManager::PlayTime() {
    for (;;) {
        // The wait comes before the count, so the first event reads 1 after 60 real seconds, the
        // next 2 after another 60.
        co_await eng::WaitRealSeconds(kMinute);
        ++playTimeMinutes_;
        Design("PlayTimeReached: " + std::to_string(playTimeMinutes_));
    }
}

void TandrelEventsManager::CustomEvent_GA(const std::string& eventName, int value) {
    eng::GameAnalytics::Current().DesignEvent(eventName, static_cast<double>(value));
    Note(eventName + " = " + std::to_string(value));
}

// The value is sent twice, in the name and as the score: "Wave" with 3 gives status "Start",
// progression "Wave_3" and score 3.
void TandrelEventsManager::CustomEvent_Tandrel(const std::string& name, int value) {
    const std::string progression = name + "_" + std::to_string(value);
    eng::PublisherAnalytics::Current().Progression(kStartedStatus, progression, value);
    Note("progression " + progression);
}

// Joined without a separator: "Level" and "3" arrive as "Level3".
void TandrelEventsManager::CustomEvent(const std::string& eventName, const std::string& value) {
    Design(eventName + value);
}

}  // namespace game
