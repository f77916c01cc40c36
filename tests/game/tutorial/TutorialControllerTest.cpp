/*
 * The tests drive the tutorial controller through small scenes and check what it shows, saves and
 * reports. `Build` fills a world, runs its first frame and points `gm`, `indicator` and `tutorial`
 * at the objects in it, so the helpers that read those pointers describe the world built last. The
 * store belongs to the test and not to a world, so building a second world without clearing it
 * plays the part of a restart, while `DeleteAll` gives a fresh player. Most tests then complete
 * steps by index and compare the active index, the saved index, the views, the arrow and the
 * recorded events. The cash tests at the end add a trigger and a moving body to the same scene.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/GameTestSupport.h"
#include "game/analytics/TandrelEventsManager.h"
#include "game/core/GameManager.h"
#include "game/player/Indicator.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialDetour.h"
#include "game/tutorial/TutorialMoney.h"
#include "game/tutorial/TutorialPoint.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace game::test {
namespace {

// The defaults describe an ordinary point, so `{4}` is enough for step 4, while `{5, false}` is
// one whose completion is not saved and `{7, true, false}` one that does not look for the next
// point.
struct PointSpec {
    int index;
    // When false, completing this step still advances the index in memory but leaves the stored
    // one as it was.
    bool saveStep = true;
    // When false, the controller keeps this point as the active one after its completion.
    bool findNext = true;
};

// The controller with its points (each on its own object, named "Point<index>", with a view), the analytics
// manager, a game manager and a player whose arrow the tutorial aims.
class TutorialScene : public GameTest {
protected:
    // Builds into `w` and steps its first frame.
    void Build(eng::World& w, const std::vector<PointSpec>& points, int sceneIndex = 0,
               const std::function<void(eng::World&)>& more = {}) {
        // The pointers are set while the scene is being filled, so `more` can already use `gm` and
        // `tutorial` in its own body.
        w.BuildScene([&](eng::World& s) {
            s.CreateObject("TandrelEventsManager").AddComponent<TandrelEventsManager>();
            gm = &s.CreateObject("GameManager").AddComponent<GameManager>();
            eng::Object& playerObject = s.CreateObject("Player");
            playerObject.SetTag("Player");
            auto& controller = playerObject.AddComponent<PlayerController>();
            indicator = &s.CreateObject("Arrow", &playerObject).AddComponent<Indicator>();
            // The tutorial aims the arrow through the player's controller, so without this link
            // `ArrowTarget` would have nothing to report.
            controller.tutorialIndicator = eng::Ref<Indicator>(*indicator);
            tutorial = &s.CreateObject("Tutorial").AddComponent<TutorialController>();
            // This is the index a scene starts from when the store holds none; a saved index
            // replaces it during the first frame.
            tutorial->activeTutorialIndex = sceneIndex;
            for (const PointSpec& p : points) {
                eng::Object& o = s.CreateObject("Point" + std::to_string(p.index));
                auto& point = o.AddComponent<TutorialPoint>();
                point.tutorialPointIndex = p.index;
                point.saveStep = p.saveStep;
                point.findInstantlyNextTutorialPoint = p.findNext;
                point.tutorialView = eng::Ref<eng::Object>(s.CreateObject("View", &o));
            }
            // Runs last so that it can find and change the points made above, and before the first
            // frame so that the controller's start sees those changes.
            if (more) more(s);
        });
        w.Step();
    }
    // Builds into the fixture's own world; tests that restart or loop over cases pass a local
    // world to the other overload.
    void Build(const std::vector<PointSpec>& points, int sceneIndex = 0,
               const std::function<void(eng::World&)>& more = {}) {
        Build(world, points, sceneIndex, more);
    }

    static std::vector<PointSpec> AllSteps() {
        std::vector<PointSpec> all;
        for (int i = 0; i < TutorialController::kFinishedIndex; ++i) all.push_back({i});
        return all;
    }
    // The point must exist in `w`, since the result of the lookup is used unchecked. The view
    // itself may be hidden.
    eng::Object* View(eng::World& w, int index) const {
        return w.FindObject("Point" + std::to_string(index))->Find("View");
    }
    // An empty string means that no point is active, and `ArrowTarget` reports a missing target in
    // the same way.
    std::string ActiveName() const {
        return tutorial->activeTutorialPoint ? tutorial->activeTutorialPoint->gameObject().name() : "";
    }
    std::string ArrowTarget() const { return indicator->target ? indicator->target->object().name() : ""; }
    // A result of -1 means that nothing was saved, which differs from a saved step 0.
    int Saved() const { return store->GetInt("activeTutorialIndex", -1); }
    std::vector<std::string> TutorialEvents() const { return recording.TutorialEvents(); }

    // Installed as the current analytics when the fixture is constructed, so the events of the
    // first frame are recorded too. Tests that care only about later events call `Clear` after
    // `Build`.
    AnalyticsRecording recording;
    // Plain pointers into the world built last: once that world is gone they must not be used
    // until the next `Build`.
    GameManager* gm = nullptr;
    Indicator* indicator = nullptr;
    TutorialController* tutorial = nullptr;
};

TEST_F(TutorialScene, StartShowsTheSavedStepAndAimsTheArrowAtIt) {
    store->SetInt("activeTutorialIndex", 6);
    // The scene index is left at 0, so reaching step 6 proves that the saved index wins.
    Build(AllSteps());
    EXPECT_EQ(tutorial->activeTutorialIndex, 6);
    EXPECT_EQ(ActiveName(), "Point6");
    EXPECT_EQ(ArrowTarget(), "Point6");
    for (int i = 0; i < TutorialController::kFinishedIndex; ++i)
        EXPECT_EQ(View(world, i)->activeSelf(), i == 6) << i;
    // The event text joins the active index and the name of the active point's object.
    EXPECT_EQ(TutorialEvents(), std::vector<std::string>{"TutorialStepStarted: 6_Point6"});
}

TEST_F(TutorialScene, CompletingAStepMovesTheViewArrowAndSavedIndexToTheNextAndReportsStartedFirst) {
    Build(AllSteps(), 4);
    // Drops the started event for step 4 that the first frame recorded.
    recording.Clear();
    tutorial->OnCompleteTutorialStep(4);
    EXPECT_EQ(tutorial->activeTutorialIndex, 5);
    EXPECT_EQ(Saved(), 5);
    EXPECT_FALSE(View(world, 4)->activeSelf());
    EXPECT_TRUE(View(world, 5)->activeSelf());
    EXPECT_EQ(ArrowTarget(), "Point5");
    // The next point is looked up before the completion is reported, so both events carry the new
    // index 5 and the name Point5, though it was step 4 that was completed.
    EXPECT_EQ(TutorialEvents(),
              (std::vector<std::string>{"TutorialStepStarted: 5_Point5", "TutorialStepCompleted: 5_Point5"}));
}

TEST_F(TutorialScene, CompletionsOfAnotherStepOrWithoutAPointAreIgnoredAndANegativeIndexCompletesAny) {
    Build(AllSteps(), 4);
    // The step before, the step after and the last one: an index other than the active 4 changes
    // nothing.
    for (int wrong : {3, 5, 14}) tutorial->OnCompleteTutorialStep(wrong);
    EXPECT_EQ(tutorial->activeTutorialIndex, 4);
    // A negative index skips the comparison with the active step, so 4 advances to 5.
    tutorial->OnCompleteTutorialStep(-1);
    EXPECT_EQ(tutorial->activeTutorialIndex, 5);

    // No point for step 2 in the scene: the tutorial waits there and nothing completes it.
    store->DeleteAll();
    // With the store emptied, the scene index 2 counts; otherwise the 5 saved above would replace
    // it.
    eng::World other;
    Build(other, {{0}, {1}, {3}}, 2);
    EXPECT_FALSE(tutorial->activeTutorialPoint);
    EXPECT_EQ(ArrowTarget(), "");
    tutorial->OnCompleteTutorialStep(2);
    tutorial->OnCompleteTutorialStep(-1);
    EXPECT_EQ(tutorial->activeTutorialIndex, 2);
}

// A point under a building that a construction shows from its own start, as one built in an earlier run.
void PointShownByAConstructionsStart(eng::World& s, int index) {
    eng::Object& building = s.CreateObject("BuiltAtStart");
    // Hiding the building also makes the point below it inactive, although the point's own flag is
    // untouched.
    building.SetActive(false);
    s.CreateObject("Point" + std::to_string(index), &building)
        .AddComponent<TutorialPoint>()
        .tutorialPointIndex = index;
    // The callback runs after this function has returned, so it keeps its own copy of the
    // reference.
    eng::Ref<eng::Object> built(building);
    s.CreateObject("Construction").AddComponent<eng::test::Recorder>().onStart = [built](auto&) {
        built->SetActive(true);
    };
}

TEST_F(TutorialScene, PointsOnInactiveObjectsAreNotFoundButOnesShownByAStartBeforeTheControllersAre) {
    // One point under a hidden building, one under a building a construction shows from its own start.
    Build({}, 1, [](eng::World& s) {
        eng::Object& hidden = s.CreateObject("HiddenBuilding");
        hidden.SetActive(false);
        s.CreateObject("Point1", &hidden).AddComponent<TutorialPoint>().tutorialPointIndex = 1;
        PointShownByAConstructionsStart(s, 2);
    });
    // Step 1 is the active one and its point stays hidden. Point2 does get shown, but it belongs
    // to another step.
    EXPECT_FALSE(tutorial->activeTutorialPoint);

    // Now the step wanted is the one whose point the construction reveals during the first frame.
    store->SetInt("activeTutorialIndex", 2);
    eng::World restarted;
    Build(restarted, {}, 0, [](eng::World& s) { PointShownByAConstructionsStart(s, 2); });
    EXPECT_EQ(ActiveName(), "Point2");
}

TEST_F(TutorialScene, ASavedIndexPastTheLastStepShowsNothingAndNeverAdvances) {
    // 15 is what completing step 14 leaves behind, and 40 lies well beyond it.
    for (int saved : {15, 40}) {
        SCOPED_TRACE(saved);
        store->DeleteAll();
        store->SetInt("activeTutorialIndex", saved);
        eng::World w;
        Build(w, AllSteps());
        EXPECT_FALSE(tutorial->activeTutorialPoint);
        EXPECT_EQ(ArrowTarget(), "");
        for (int step = 0; step < TutorialController::kFinishedIndex; ++step) {
            EXPECT_FALSE(TutorialController::IsAt(static_cast<TutorialStep>(step)));
            EXPECT_FALSE(View(w, step)->activeSelf());
        }
        // The index is not pulled back into range: a saved 40 stays 40.
        EXPECT_EQ(tutorial->activeTutorialIndex, saved);
        EXPECT_TRUE(TutorialEvents().empty());
    }
}

TEST_F(TutorialScene, WhileDisabledNoPointIsShownNoStepCompletesAndEarlyMoneyPilesStayLocked) {
    store->SetInt("activeTutorialIndex", 2);
    MoneyPile* pile = nullptr;
    Build(AllSteps(), 0, [&](eng::World& s) {
        // Set before the first frame, so the controller's start already finds the tutorial
        // switched off.
        tutorial->tutorialEnabled = false;
        pile = &s.CreateObject("Pile").AddComponent<MoneyPile>();
    });
    EXPECT_FALSE(tutorial->activeTutorialPoint);
    EXPECT_FALSE(View(world, 2)->activeSelf());
    // Asking for the point directly must not get round the switch, and neither must the two
    // completions below.
    tutorial->FindActiveTutorialPoint();
    tutorial->OnCompleteTutorialStep(2);
    tutorial->OnCompleteTutorialStep(-1);
    EXPECT_EQ(tutorial->activeTutorialIndex, 2);
    // The index is still 2 with the tutorial off, and the pile stays locked: `Collect` moves
    // nothing, so the 100 remains in the stack and the player's money stays 0.
    pile->moneyInStack = 100;
    pile->Collect();
    EXPECT_EQ(gm->resourcesManager.moneyCount, 0);
    EXPECT_EQ(pile->moneyInStack, 100);
}

TEST_F(TutorialScene, AStepNotSavedIsActiveAgainAfterARestart) {
    Build({{4}, {5, false}, {6}}, 4);
    tutorial->OnCompleteTutorialStep(4);
    // Completing 4 stored 5. Completing 5 moves the active index on to 6, but its point does not
    // save, so the store keeps 5.
    tutorial->OnCompleteTutorialStep(5);
    EXPECT_EQ(tutorial->activeTutorialIndex, 6);
    EXPECT_EQ(ActiveName(), "Point6");
    EXPECT_EQ(Saved(), 5);

    eng::World restarted;
    // The scene index 0 gives way to the stored 5, which brings step 5 back with its view.
    Build(restarted, {{4}, {5, false}, {6}}, 0);
    EXPECT_EQ(tutorial->activeTutorialIndex, 5);
    EXPECT_EQ(ActiveName(), "Point5");
    EXPECT_TRUE(View(restarted, 5)->activeSelf());
}

// The completed point stays active with its view hidden, so the steps after it run without a view or an
// arrow target until the next start finds their point.
TEST_F(TutorialScene, APointThatDoesNotLookFurtherLeavesTheStepsAfterItSilentUntilARestart) {
    Build({{7, true, false}, {8}, {9}}, 7);
    // The index goes to 8 while Point7 remains the active point; completing 8 then takes it to 9
    // in the same way.
    tutorial->OnCompleteTutorialStep(7);
    tutorial->OnCompleteTutorialStep(8);
    EXPECT_EQ(tutorial->activeTutorialIndex, 9);
    EXPECT_EQ(ActiveName(), "Point7");
    EXPECT_EQ(ArrowTarget(), "");
    for (int i : {7, 8, 9}) EXPECT_FALSE(View(world, i)->activeSelf()) << i;
    // The start event is kept here because the recording was not cleared. Steps 8 and 9 get no
    // started event, as their points were never looked up, and their completions pair the new
    // index with the old name Point7.
    EXPECT_EQ(TutorialEvents(),
              (std::vector<std::string>{"TutorialStepStarted: 7_Point7", "TutorialStepCompleted: 8_Point7",
                                        "TutorialStepCompleted: 9_Point7"}));
    // Saving does not depend on finding the next point, which is why the restart below can resume
    // at step 9.
    EXPECT_EQ(Saved(), 9);

    eng::World restarted;
    Build(restarted, {{7, true, false}, {8}, {9}}, 0);
    EXPECT_EQ(ActiveName(), "Point9");
    EXPECT_TRUE(View(restarted, 9)->activeSelf());
}

// With no point active after a completion, the event names the completed point, and the caller finishes.
TEST_F(TutorialScene, ACompletionWithNoNextPointReportsTheCompletedPointAndLetsTheCallerFinish) {
    struct Case {
        int step;
        std::vector<PointSpec> points;
        std::string completedEvent;
    };
    // The first case has no step after it and the second has a gap where point 10 would be, so
    // both name the completed point. In the third the next point exists, so the event names Point4
    // instead.
    const std::vector<Case> cases = {
        {14, {{13}, {14}}, "TutorialStepCompleted: 15_Point14"},
        {9, {{9}, {11}}, "TutorialStepCompleted: 10_Point9"},
        {3, {{3}, {4}}, "TutorialStepCompleted: 4_Point4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        store->DeleteAll();
        eng::World w;
        Build(w, c.points, c.step);
        recording.Clear();
        tutorial->OnCompleteTutorialStep(c.step);
        EXPECT_EQ(tutorial->activeTutorialIndex, c.step + 1);
        EXPECT_EQ(Saved(), c.step + 1);
        const std::vector<std::string> events = TutorialEvents();
        ASSERT_FALSE(events.empty());
        // Only the last event is compared, because a started event comes before it when a next
        // point is found.
        EXPECT_EQ(events.back(), c.completedEvent);
    }

    // The walking-speed upgrade at the last step still saves its level and hides the hint.
    store->DeleteAll();
    eng::World w;
    Build(w, {{14}}, 14, [&](eng::World& s) {
        // The level starts at -1, meaning that none has been bought, so the first purchase makes
        // it 0.
        gm->upgradeStats = {{{}, {}, "Speed", -1, {100, 250}, {1.0f, 1.0f}}};
        gm->pointingHand = eng::Ref<eng::Object>(s.CreateObject("PointingHand"));
    });
    // The purchase itself completes step 14. The saved level and the hidden hand show that the
    // rest of `Buy` took effect as well, even with no next point to go to.
    gm->Buy(UpgradeKind::WalkingSpeed);
    EXPECT_EQ(tutorial->activeTutorialIndex, 15);
    EXPECT_EQ(store->GetInt("SpeedupgradeIndex", -1), 0);
    EXPECT_FALSE(gm->pointingHand->activeSelf());
    EXPECT_EQ(TutorialEvents().back(), "TutorialStepCompleted: 15_Point14");
}

// What a step asks for may have been done before the step came (the walking speed bought early): the step
// completes as it starts, whether reached in play or after a restart, instead of asking for it again.
TEST_F(TutorialScene, AStepWhoseActionWasDoneBeforeItCameCompletesAsItStarts) {
    struct Case {
        int savedAt;         // where the run starts
        bool completeFirst;  // the step before is completed in play
        bool done;
        int expected;
    };
    // With the action done, step 14 passes at once and both runs end at 15: one reaches it by
    // completing 13, the other starts on it. With it not done, both stay at 14.
    for (const Case c : {Case{13, true, true, 15}, Case{14, false, true, 15}, Case{13, true, false, 14},
                         Case{14, false, false, 14}}) {
        SCOPED_TRACE(c.savedAt);
        SCOPED_TRACE(c.done);
        store->DeleteAll();
        eng::World w;
        // Despite its name, `savedAt` is handed over as the scene's index; the store starts empty.
        Build(w, {{13}, {14}}, c.savedAt, [&](eng::World& s) {
            // The callback refers to the loop's `c`, which outlives the world declared inside the
            // loop body.
            s.FindObject("Point14")->GetComponent<TutorialPoint>()->doneBefore = [&c] { return c.done; };
        });
        if (c.completeFirst) tutorial->OnCompleteTutorialStep(13);
        EXPECT_EQ(tutorial->activeTutorialIndex, c.expected);
        // If the index never moved, nothing was written and -1 is read: starting at 14 with the
        // action not done gives -1, while going from 13 to 14 gives 14.
        EXPECT_EQ(Saved(), c.expected == c.savedAt ? -1 : c.expected);
        EXPECT_EQ(View(w, 14)->activeSelf(), !c.done);
    }
}

TEST_F(TutorialScene, WithoutAnAnalyticsManagerStepsStillAdvance) {
    // The manager is removed before the first frame, so the controller runs without one from the
    // start.
    Build(AllSteps(), 3, [](eng::World& s) { s.Destroy(*s.FindObject("TandrelEventsManager")); });
    recording.Clear();
    tutorial->OnCompleteTutorialStep(3);
    EXPECT_EQ(tutorial->activeTutorialIndex, 4);
    EXPECT_EQ(ActiveName(), "Point4");
    EXPECT_TRUE(TutorialEvents().empty());
}

TEST_F(TutorialScene, ADetourLeadsToWhatMustBeCarriedWhileTheHandsAreEmpty) {
    eng::Object* boxes = nullptr;
    eng::Object* hands = nullptr;
    Build({{11}, {12}}, 11, [&](eng::World& s) {
        boxes = &s.CreateObject("CollectPoint");
        hands = &s.CreateObject("Hands");
        for (eng::Object* root : s.roots())
            if (root->name() == "Point11")
                root->AddComponent<TutorialDetour>().pickUp = eng::Ref<eng::Transform>(boxes->transform());
    });
    // The hands are linked only after the first frame, so another step is needed before the detour
    // can take them into account.
    PlayerController::instance->collectPointBone = eng::Ref<eng::Transform>(hands->transform());
    world.Step();
    EXPECT_EQ(ArrowTarget(), "Point11");  // nothing waits there
    // A child under the collect point is what counts as something waiting to be picked up.
    eng::Object& box = world.CreateObject("Box", boxes);
    world.Step();
    EXPECT_EQ(ArrowTarget(), "CollectPoint");
    // Moving the box empties the collect point and fills the hands, so the arrow returns to the
    // step's own point.
    box.transform().SetParent(&hands->transform());
    world.Step();
    EXPECT_EQ(ArrowTarget(), "Point11");
    world.CreateObject("Box", boxes);
    tutorial->OnCompleteTutorialStep(11);
    world.Step();
    EXPECT_EQ(ArrowTarget(), "Point12");  // another step's arrow is left alone
}

// The starting cash, picked up by whatever reaches it.
class TutorialMoneyTest : public TutorialScene {
protected:
    void BuildCash(eng::World& w, int sceneIndex) {
        Build(w, AllSteps(), sceneIndex, [&](eng::World& s) {
            eng::Object& o = s.CreateObject("StartingCash");
            o.transform().SetPosition({0, 0, 5});
            auto& box = o.AddComponent<eng::BoxCollider>();
            // The cash covers half a unit to each side of (0, 0, 5), so the car parked at (20, 0,
            // 20) is well clear of it until a test moves it.
            box.size = eng::Vec3(1);
            box.SetIsTrigger(true);
            cash = &o.AddComponent<TutorialMoney>();
            // The pop-up is a template kept below `templates()` and not at the top level, so
            // `PopUps` does not count it.
            eng::Object& popUp = s.CreateObject("MoneyPopUp", &s.templates());
            s.CreateObject("Icon", &popUp);
            s.CreateObject("Amount", &popUp).AddComponent<eng::Text>();
            gm->moneyPopUp = eng::Ref<eng::Object>(popUp);
            body = &s.CreateObject("Car");
            body->transform().SetPosition({20, 0, 20});
            body->AddComponent<eng::Rigidbody>().isKinematic = true;
            body->AddComponent<eng::BoxCollider>().size = eng::Vec3(0.5f);
        });
    }
    // Pop-ups shown (with no in-game panel here they stand at the top level).
    static int PopUps(eng::World& w) {
        int n = 0;
        for (eng::Object* root : w.roots()) n += root->name() == "MoneyPopUp";
        return n;
    }
    TutorialMoney* cash = nullptr;
    eng::Object* body = nullptr;
};

TEST_F(TutorialMoneyTest, AnyBodyTakesTheCashOnceAndStepZeroCompletesWhenThePileHasShrunk) {
    BuildCash(world, 0);
    body->transform().SetPosition({0, 0, 5});  // not the player: any body picks it up
    world.Step();
    // The money is paid on contact, before the pile starts to matter for the step.
    EXPECT_EQ(gm->resourcesManager.moneyCount, 20);
    EXPECT_EQ(tutorial->activeTutorialIndex, 0);  // the step waits for the shrink
    // The body leaves and comes back while the pile is still shrinking, to show that a second
    // contact pays nothing.
    body->transform().SetPosition({20, 0, 20});
    world.Step();
    body->transform().SetPosition({0, 0, 5});
    // This makes 13 frames since the pickup frame with the step still open; the 8 below bring it
    // to 21, by which time the shrink has ended and the step is complete.
    StepFrames(world, 12);
    EXPECT_EQ(tutorial->activeTutorialIndex, 0);
    StepFrames(world, 8);
    EXPECT_EQ(gm->resourcesManager.moneyCount, 20);  // once
    EXPECT_EQ(tutorial->activeTutorialIndex, 1);
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(ArrowTarget(), "Point1");
    EXPECT_NEAR(cash->transform().localScale().x, 0, 1e-5f);
    EXPECT_EQ(PopUps(world), 1);
    EXPECT_EQ(store->GetInt("moneyCount", -1), 20);
}

TEST_F(TutorialMoneyTest, TheCashIsGoneAtTheEndOfTheFirstFrameOnceTheTutorialIsPastItsStep) {
    for (int saved : {0, 1, 15}) {
        SCOPED_TRACE(saved);
        store->DeleteAll();
        // For 0 nothing is stored and the scene's own index 0 applies, so the cash must stay.
        if (saved) store->SetInt("activeTutorialIndex", saved);
        eng::World w;
        BuildCash(w, 0);
        EXPECT_EQ(cash->gameObject().activeSelf(), saved == 0);
    }
}

}  // namespace
}  // namespace game::test
