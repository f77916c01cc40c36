/*
 * Checks which analytics calls the events manager makes, with recording services in place of real
 * ones. The fixture installs a fresh pair, a small scene is built or loaded, and stepping the
 * world lets the game manager set off the opening report and the play-time count. Tests then
 * compare the recorded calls as whole lists, so an extra, missing or reordered call fails as
 * surely as a wrong identifier.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/RecordingGameAnalytics.h"
#include "engine/analytics/RecordingPublisherAnalytics.h"
#include "game/GameTestSupport.h"
#include "game/analytics/TandrelEventsManager.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"

namespace game::test {
namespace {

using Call = eng::AnalyticsCall;

class TandrelEventsManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The fixture keeps its own shared pointers beside the installed ones, so a test can read
        // and clear the recorded calls directly.
        publisher = std::make_shared<eng::RecordingPublisherAnalytics>();
        gameAnalytics = std::make_shared<eng::RecordingGameAnalytics>();
        eng::PublisherAnalytics::SetCurrent(publisher);
        eng::GameAnalytics::SetCurrent(gameAnalytics);
    }
    void TearDown() override {
        eng::PublisherAnalytics::SetCurrent(nullptr);
        eng::GameAnalytics::SetCurrent(nullptr);
        GameTest::TearDown();
    }
    // The game scene's part that reports: the manager, then the game manager that starts the reports.
    static void BuildReportingScene(eng::World& w) {
        w.CreateObject("TandrelEventsManager").AddComponent<TandrelEventsManager>();
        w.CreateObject("GameManager").AddComponent<GameManager>();
        // Level 3 is what the "LevelReached: 3" case expects.
        w.CreateObject("GameController").AddComponent<GameController>().levelIndex = 3;
    }
    // Looks at root objects only; a manager on a child object would not be counted.
    int ManagerObjects() const {
        int n = 0;
        for (eng::Object* root : world.roots()) n += root->GetComponent<TandrelEventsManager>() ? 1 : 0;
        return n;
    }
    std::shared_ptr<eng::RecordingPublisherAnalytics> publisher;
    std::shared_ptr<eng::RecordingGameAnalytics> gameAnalytics;
};

TEST_F(TandrelEventsManagerTest, EveryEventCarriesItsExactIdentifier) {
    world.BuildScene(BuildReportingScene);
    // This frame lets the scene's own opening reports go out before the cases run.
    world.Step();
    TandrelEventsManager& m = *TandrelEventsManager::instance;
    publisher->calls.clear();
    gameAnalytics->calls.clear();

    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<Call> publisherCalls;
        std::vector<Call> designCalls;
    };
    // An empty list demands that the service hears nothing. The two lane calls differ: one keeps
    // "Lane 2" and passes 0 as the value, the other also joins the number into the identifier as
    // "Lane 2_0". hasValue separates a real 0 from no value. CustomEvent appends its argument with
    // no separator, so 5 gives "Coins5" and true gives "FlagTrue".
    const std::vector<Case> cases = {
        {"gameplay started",
         [&] { m.CallGameplayStarted(); },
         {{.operation = "GameplayStarted"}},
         {{.operation = "DesignEvent", .id = "GameplayStarted"}}},
        {"step started",
         [&] { m.CallTutorialStepStarted(12, "TutorialPoint N"); },
         {{.operation = "TutorialStepStarted", .value = 12, .hasValue = true}},
         {{.operation = "DesignEvent", .id = "TutorialStepStarted: 12_TutorialPoint N"}}},
        {"step completed",
         [&] { m.CallTutorialStepCompleted(12, "N"); },
         {{.operation = "TutorialStepCompleted"}},
         {{.operation = "DesignEvent", .id = "TutorialStepCompleted: 12_N"}}},
        {"lane, game analytics",
         [&] { m.CustomEvent_GA("Lane 2", 0); },
         {},
         {{.operation = "DesignEvent", .id = "Lane 2", .value = 0, .hasValue = true}}},
        {"lane, publisher",
         [&] { m.CustomEvent_Tandrel("Lane 2", 0); },
         {{.operation = "Progression", .id = "Lane 2_0", .value = 0, .hasValue = true, .status = "Start"}},
         {}},
        {"level",
         [&] { m.CallProgressionEvent(); },
         {},
         {{.operation = "DesignEvent", .id = "LevelReached: 3"}}},
        {"custom, number",
         [&] { m.CustomEvent("Coins", 5); },
         {},
         {{.operation = "DesignEvent", .id = "Coins5"}}},
        {"custom, text",
         [&] { m.CustomEvent("Mood", std::string(" ok")); },
         {},
         {{.operation = "DesignEvent", .id = "Mood ok"}}},
        {"custom, bool",
         [&] { m.CustomEvent("Flag", true); },
         {},
         {{.operation = "DesignEvent", .id = "FlagTrue"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that a case is compared with its own calls alone.
        publisher->calls.clear();
        gameAnalytics->calls.clear();
        c.call();
        EXPECT_EQ(publisher->calls, c.publisherCalls);
        EXPECT_EQ(gameAnalytics->calls, c.designCalls);
    }
}

TEST_F(TandrelEventsManagerTest, StartReportsGameplayAndPlayTimeCountsRealMinutes) {
    world.BuildScene(BuildReportingScene);
    world.Step();
    EXPECT_EQ(gameAnalytics->calls.front().operation, "Initialize");
    EXPECT_EQ(gameAnalytics->DesignEventIds(), std::vector<std::string>{"GameplayStarted"});
    EXPECT_EQ(publisher->calls, std::vector<Call>{{.operation = "GameplayStarted"}});

    world.paused = true;  // game time stands still; the minutes follow the real clock
    TandrelEventsManager::instance->StartPlayTimeForAnalytics();  // already started: no second count
    // 185 one-second steps pass the marks at 60, 120 and 180 seconds; a fourth would need 240. A
    // second count started by the call above would add reports and break the exact list.
    for (int second = 0; second < 185; ++second) world.Step(1.0);
    EXPECT_EQ(gameAnalytics->DesignEventIds(),
              (std::vector<std::string>{"GameplayStarted", "PlayTimeReached: 1", "PlayTimeReached: 2",
                                        "PlayTimeReached: 3"}));
}

TEST_F(TandrelEventsManagerTest, ASecondManagerRemovesItselfAndPlayTimeKeepsCounting) {
    world.RegisterScene(1, "Game", BuildReportingScene);
    // The scene is registered and loaded by index, not just built, so that the same index can be
    // loaded again below.
    world.LoadSceneNow(1);
    world.Step();
    // Kept to compare identity after the reload.
    TandrelEventsManager* first = TandrelEventsManager::instance.get();
    // Stops short of the first minute, so the reload falls in the middle of a count.
    for (int second = 0; second < 40; ++second) world.Step(1.0);

    world.LoadScene(1);
    world.Step();
    world.Step();
    EXPECT_EQ(TandrelEventsManager::instance.get(), first);
    // The check above shows that the first manager is still the instance; this one shows that the
    // reloaded scene's own manager is gone as well.
    EXPECT_EQ(ManagerObjects(), 1);
    // 40 + 85 seconds make 125, past the marks at 60 and 120. A count restarted by the reload
    // would reach only one minute in these 85 seconds.
    for (int second = 0; second < 85; ++second) world.Step(1.0);

    int initializations = 0;
    for (const Call& c : gameAnalytics->calls) initializations += c.operation == "Initialize" ? 1 : 0;
    // The reload must not initialize the service again, although GameplayStarted is reported once
    // per load and so appears twice below.
    EXPECT_EQ(initializations, 1);
    EXPECT_EQ(gameAnalytics->DesignEventIds(),
              (std::vector<std::string>{"GameplayStarted", "GameplayStarted", "PlayTimeReached: 1",
                                        "PlayTimeReached: 2"}));
}

}  // namespace
}  // namespace game::test
