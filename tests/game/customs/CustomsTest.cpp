/*
 * Follows a customs lane from cars queueing, through the scan and the decision, to payment,
 * breakdown and repair. The player is moved between pads, and world time is stepped until the lane
 * reacts. Accepting an honest car sends it to the barrier, whose pad must be used before money
 * arrives and the hold ends. Accepting a smuggler breaks the lane until the repair pad is used,
 * and rejecting leaves the lane on hold. Smaller tests cover the analytics, the fixed fee, the
 * gates, the rails and the tutorial steps.
 */
#include <gtest/gtest.h>

#include "engine/analytics/RecordingGameAnalytics.h"
#include "engine/analytics/RecordingPublisherAnalytics.h"
#include "game/analytics/TandrelEventsManager.h"
#include "game/core/SaveSystemManager.h"
#include "game/customs/Customs.h"
#include "game/customs/LaneTestScene.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace game::test {
namespace {

class CustomsTest : public LaneScene {};

TEST_F(CustomsTest, FiveCarsFillPlacesZeroToFourAndADecisionFreesAPlace) {
    Build();
    // The limit is in simulated seconds; later checks assume a full and resting queue, so the test
    // stops here if it does not form.
    ASSERT_TRUE(StepUntil([&] { return QueueOf(5); }, 40));
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(lane->CarAt(i)->transform().localPosition().z,
                    gm->offsetBetweenCars * static_cast<float>(i), 1e-4f)
            << "place " << i;
    // Four more spawn intervals pass with the line full. Counting the children of carLine as well
    // shows that no surplus car was created without a place.
    StepSeconds(4 * gm->carSpawnRate);
    EXPECT_EQ(lane->currentNumber, 5);
    EXPECT_EQ(lane->carLine->childCount(), 5);

    ASSERT_TRUE(ScanWithPlayer());
    Car* first = lane->CarAt(0);
    lane->Accept();
    EXPECT_EQ(lane->currentNumber, 4) << "the accepted car leaves the line at once";
    // Out of the line's hierarchy too, so CarAt(0) now gives the car that was second.
    EXPECT_EQ(first->transform().parent(), nullptr);
    // The next car comes once the car in the last place has begun to move up (2 s, then 0.2 s apart from
    // the front), at the next tick of the spawn interval, and never while that place is still taken.
    const double lastMovesUp = 2.0 + 0.2 * 3;
    // Four cars remain, so the last is at index 3, still standing in the fifth place until its
    // turn comes.
    const Car* last = lane->CarAt(3);
    const eng::Vec3 lastAt = last->transform().localPosition();
    ASSERT_TRUE(StepUntil(
        [&] {
            // Checked inside the condition, because it has to hold in the very frame in which the
            // fifth car is counted; afterwards the last car would have moved anyway. The wait
            // allows 2.6 s for that move to begin, one spawn interval and a margin.
            if (lane->currentNumber == 5) {
                EXPECT_NE(last->transform().localPosition(), lastAt);
            }
            return lane->currentNumber == 5;
        },
        lastMovesUp + gm->carSpawnRate + 0.2));
}

TEST_F(CustomsTest, TwoSecondsAfterAnHonestCarLeavesTheOthersMoveUpAFifthOfASecondApart) {
    Build();
    ASSERT_TRUE(StepUntil([&] { return QueueOf(5); }, 40));
    ASSERT_TRUE(ScanWithPlayer());
    lane->Accept();
    PutPlayer(kAway);
    std::vector<eng::Ref<Car>> behind;
    // The accepted car has already left the line, so index 0 is the car directly behind it.
    // References are kept, so the loops can notice a car that has been removed.
    for (int i = 0; i < 4; ++i) behind.emplace_back(*lane->CarAt(i));
    // -1 marks a car not yet seen moving, so only its first moving frame is recorded.
    std::vector<double> started(4, -1);
    const double accepted = world.time();
    for (int frame = 0; frame < 4 * 60; ++frame) {
        world.Step();
        // Looks at the car's own transform. The idle shake runs on the body's transform and so
        // does not count as moving up.
        for (int i = 0; i < 4; ++i)
            if (started[i] < 0 && behind[i] && eng::Tween::IsTweening(behind[i]->transform()))
                started[i] = world.time() - accepted;
    }
    // Expected starts are 2.0, 2.2, 2.4 and 2.6 s, with a tolerance of two and a half frames at 60
    // per second.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(started[i], 2.0 + 0.2 * i, 2.5 / 60) << "car " << i;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (auto& car : behind)
                if (!car || !AtRest(*car)) return false;
            return true;
        },
        10));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(behind[i]->transform().localPosition().z, gm->offsetBetweenCars * static_cast<float>(i),
                    1e-4f)
            << "car " << i << " one place up";
}

// The lane's name is the identifier both services know it by.
TEST_F(CustomsTest, ALaneReportsItsStartToBothServicesUnderItsName) {
    auto publisher = std::make_shared<eng::RecordingPublisherAnalytics>();
    auto design = std::make_shared<eng::RecordingGameAnalytics>();
    // Both recorders must be in place before Build, since the lane reports its start in the first
    // frames.
    eng::PublisherAnalytics::SetCurrent(publisher);
    eng::GameAnalytics::SetCurrent(design);
    Build([](eng::World& w) { w.CreateObject("TandrelEventsManager").AddComponent<TandrelEventsManager>(); });
    StepFrames(world, 2);
    const std::vector<eng::AnalyticsCall> progression = {
        {.operation = "Progression", .id = "TestLane_0", .value = 0, .hasValue = true, .status = "Start"}};
    std::vector<eng::AnalyticsCall> progressions;
    // Other calls may be recorded as well, so only those of the kind in question are compared.
    // Comparing whole lists also catches a start reported twice.
    for (const auto& c : publisher->calls)
        if (c.operation == "Progression") progressions.push_back(c);
    EXPECT_EQ(progressions, progression);
    std::vector<eng::AnalyticsCall> lane;
    for (const auto& c : design->calls)
        if (c.id == "TestLane") lane.push_back(c);
    EXPECT_EQ(lane, (std::vector<eng::AnalyticsCall>{
                        {.operation = "DesignEvent", .id = "TestLane", .value = 0, .hasValue = true}}));
    // The current services are global, so they are cleared to keep later tests from recording into
    // these objects.
    eng::PublisherAnalytics::SetCurrent(nullptr);
    eng::GameAnalytics::SetCurrent(nullptr);
}

TEST_F(CustomsTest, StartUpFixesTheFeeFromTheIncomeValue) {
    Build([&](eng::World&) { gm->incomeValue = 35; });
    world.Step();
    // The lane copied 35 when it started and does not look at the income again, so the fee stays
    // as it was.
    gm->incomeValue = 60;  // a later upgrade
    world.Step();
    EXPECT_EQ(lane->fee, 35);
}

// The fee sets only how many bundles are thrown, by whole-number division by 5: 20 gives 4, 7
// gives 1 and 4 gives 0. The amount paid does not depend on it.
struct FeeCase {
    int fee;
    int bundles;
};

class CustomsFeeTest : public LaneScene, public ::testing::WithParamInterface<FeeCase> {};

TEST_P(CustomsFeeTest, AnHonestCarThrowsFeeOverFiveBundlesAndPaysTheIncomeOnce) {
    Build();
    StepFrames(world, 2);
    // Set after the first frames, because the lane's start would overwrite it with the income
    // value.
    lane->fee = GetParam().fee;
    ASSERT_TRUE(ScanWithPlayer());
    Car* car = lane->CarAt(0);
    // Becomes empty when the car is destroyed, which is how the last check sees the removal at the
    // exit; the plain pointer could not tell.
    eng::Ref<Car> carRef(car);
    lane->Accept();
    PutPlayer(kAway);
    // The car waits at the barrier until its pad is used.
    StepSeconds(6);
    EXPECT_TRUE(carRef);
    // The hold lasts from the decision until the car has passed the barrier, and until then
    // nothing is paid.
    EXPECT_TRUE(lane->onHold);
    EXPECT_TRUE(barrierTrigger->gameObject().activeSelf());
    EXPECT_EQ(pile->moneyInStack, 0);

    PutPlayer(BarrierPadSpot());
    ASSERT_TRUE(StepUntil([&] { return barrierTrigger->canGo; }, 3));
    ASSERT_TRUE(StepUntil([&] { return !lane->onHold; }, 5));
    // The pile receives the income value even for a fee of 4, where no bundle is thrown at all.
    // The amount is also saved at once, under the pile's name.
    EXPECT_EQ(pile->moneyInStack, gm->incomeValue);
    EXPECT_EQ(SaveSystemManager::LoadField("TestLanePile", -1), gm->incomeValue);
    // Gives the thrown bundles time to land, since the visible fill grows per bundle and not with
    // the amount paid.
    StepSeconds(1);
    EXPECT_NEAR(pile->fill, GetParam().bundles * lane->moneyMultiplier, 1e-5f);
    EXPECT_FALSE(barrierTrigger->canGo) << "the car clears the barrier behind it";
    EXPECT_TRUE(StepUntil([&] { return !carRef; }, 4)) << "removed at the exit";
}

INSTANTIATE_TEST_SUITE_P(Fees, CustomsFeeTest,
                         ::testing::Values(FeeCase{20, 4}, FeeCase{7, 1}, FeeCase{4, 0}),
                         [](const auto& info) { return "Fee" + std::to_string(info.param.fee); });

TEST_F(CustomsTest, AnAcceptedSmugglerBreaksTheLaneUntilTheRepairPadIsUsed) {
    chancesOfBeingBad = 100;
    Build();
    ASSERT_TRUE(StepUntil([&] { return QueueOf(4); }, 40));
    ASSERT_TRUE(ScanWithPlayer());
    // A terrorist would take another path, so the test makes sure that the car is a smuggler
    // before accepting it.
    ASSERT_EQ(lane->CarAt(0)->carStatus, CarStatus::Bad);
    lane->Accept();
    PutPlayer(kAway);
    // The lane breaks within the Accept call itself; no frame has passed yet.
    EXPECT_TRUE(lane->broken);
    EXPECT_TRUE(repair->gameObject().activeSelf());

    // Broken: nothing is created and nobody moves up.
    const int waiting = lane->currentNumber;
    // Three spawn intervals would be enough to refill the free place if the lane still worked.
    StepSeconds(3 * gm->carSpawnRate);
    EXPECT_EQ(lane->currentNumber, waiting);
    EXPECT_EQ(lane->carLine->childCount(), waiting);
    // The first car in line still stands one spacing back, in the place it had before the accepted
    // car left.
    EXPECT_NEAR(lane->CarAt(0)->transform().localPosition().z, gm->offsetBetweenCars, 1e-4f);
    EXPECT_TRUE(lane->onHold);
    EXPECT_EQ(pile->moneyInStack, 0);

    PutPlayer(RepairPadSpot());
    ASSERT_TRUE(StepUntil([&] { return !lane->broken; }, repair->fillDuration + 0.2));
    world.Step();  // the break routine sees the repair
    EXPECT_FALSE(lane->onHold);
    EXPECT_FALSE(repair->gameObject().activeSelf());
    // The cars move up front to back, 0.2 s apart.
    for (int i = 0; i < waiting; ++i) {
        // At step i car i has started and the one behind it has not. Here the first car starts at
        // once, without the 2 s wait that follows an honest car.
        EXPECT_TRUE(eng::Tween::IsTweening(lane->CarAt(i)->transform())) << "car " << i << " moving";
        if (i + 1 < waiting) {
            EXPECT_FALSE(eng::Tween::IsTweening(lane->CarAt(i + 1)->transform())) << "car " << i + 1;
        }
        StepSeconds(0.2);
    }
    StepSeconds(gm->carSpeed);
    for (int i = 0; i < waiting; ++i)
        EXPECT_NEAR(lane->CarAt(i)->transform().localPosition().z,
                    gm->offsetBetweenCars * static_cast<float>(i), 1e-4f);
    // One place is free again, so a working lane adds one car within a spawn interval.
    EXPECT_TRUE(StepUntil([&] { return lane->currentNumber == waiting + 1; }, gm->carSpawnRate + 0.2))
        << "spawning resumes";
}

TEST_F(CustomsTest, LeavingTheDecisionSpotClosesThePanelAndArmsThePadWithTheLaneOnHold) {
    Build();
    // Leaves the player on the scanner pad with the decision panel open.
    ASSERT_TRUE(ScanWithPlayer());
    EXPECT_EQ(lane->customsCamera->priority(), 1);
    EXPECT_TRUE(lane->leaveOutTrigger->gameObject().activeSelf());
    Car* car = lane->CarAt(0);

    // Two frames inside the volume let the player's presence register; otherwise stepping away
    // would not count as leaving.
    StepFrames(world, 2);
    PutPlayer(kAway);
    StepFrames(world, 2);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(lane->customsCamera->priority(), 0);
    EXPECT_FALSE(lane->leaveOutTrigger->gameObject().activeSelf());
    EXPECT_TRUE(PadShown()) << "the same car can be scanned again";
    EXPECT_TRUE(lane->onHold);
    EXPECT_EQ(lane->CarAt(0), car);
    // Walking away is not a decision, so the car keeps its place and is not counted as handled.
    EXPECT_EQ(PlayStats::vehiclesHandled, 0);

    // Returning to the pad opens the panel again for the same car, although the lane is on hold.
    PutPlayer(ScannerPadSpot());
    EXPECT_TRUE(StepUntil([&] { return PanelShown(); }, 3));
}

// Hiding the volume with the player inside is never a leave: one decision, one exit, one payment.
TEST_F(CustomsTest, AcceptWithThePlayerInsideTheVolumeDecidesAndPaysOnce) {
    Build();
    ASSERT_TRUE(ScanWithPlayer());
    // Goes through the button's event instead of calling Accept, so the wiring of the button is
    // tested too.
    lane->buttonYes->onClick.Invoke();
    EXPECT_FALSE(lane->leaveOutTrigger->gameObject().activeSelf());
    EXPECT_EQ(lane->customsCamera->priority(), 0);
    // The player stays on the scanner pad inside the now hidden volume while the car drives to the barrier.
    StepSeconds(4);
    // If hiding the volume were taken for a leave, the pad would have been armed again by now.
    EXPECT_FALSE(PadShown());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(PlayStats::vehiclesHandled, 1);

    PutPlayer(BarrierPadSpot());
    ASSERT_TRUE(StepUntil([&] { return !lane->onHold; }, 8));
    PutPlayer(kAway);
    StepSeconds(3);
    // One income's worth after the player has moved between the pads and away: passing through
    // again adds neither a second payment nor a second handled vehicle.
    EXPECT_EQ(pile->moneyInStack, gm->incomeValue);
    EXPECT_EQ(PlayStats::vehiclesHandled, 1);
}

TEST_F(CustomsTest, TheLeaveOutVolumeActsOnlyWhileThePanelIsOpen) {
    Build();
    // The pad is shown while a car waits and nobody has scanned it, so no decision is open.
    ASSERT_TRUE(StepUntil([&] { return PadShown(); }, 40));
    // Pad off and volume on, both set by hand. A leave handled wrongly would switch them back,
    // which the two checks at the end would notice.
    lane->scannerTriggerPoint->SetActive(false);
    lane->leaveOutTrigger->gameObject().SetActive(true);
    PutPlayer({5, 0.5f, 1.5f});  // inside the volume, off the pad
    StepFrames(world, 2);
    PutPlayer(kAway);
    StepFrames(world, 2);
    EXPECT_FALSE(PadShown()) << "no decision was open, so there was nothing to walk away from";
    EXPECT_TRUE(lane->leaveOutTrigger->gameObject().activeSelf());
}

// Until the rejected car has been searched, the next car at the scanner is not scanned.
TEST_F(CustomsTest, ARejectionKeepsTheLaneOnHold) {
    Build();
    ASSERT_TRUE(ScanWithPlayer());
    lane->buttonNo->onClick.Invoke();
    EXPECT_FALSE(lane->leaveOutTrigger->gameObject().activeSelf());
    EXPECT_FALSE(PanelShown());
    PutPlayer(kAway);
    // Much longer than the 2 s after which the queue moves on for an honest car, yet the hold and
    // the hidden pad remain.
    StepSeconds(10);
    EXPECT_TRUE(lane->onHold);
    EXPECT_FALSE(PadShown());
    // A rejection counts as a handled vehicle straight away, even though the search has not taken
    // place.
    EXPECT_EQ(PlayStats::vehiclesHandled, 1);
}

struct GateCase {
    int leaves;
    bool open;
    // Expected yaw in degrees for each leaf, in the order of gateDoors.
    std::vector<float> yaw;
};

TEST_F(CustomsTest, GatesSwingToTheirAngles) {
    // The first leaf turns the opposite way to the rest. For the open gates 180 and -180 are the
    // same final rotation, so those rows check the end position and not the direction of the
    // swing.
    const GateCase cases[] = {
        {3, true, {180, -180, -180}},
        {1, true, {180}},
        {3, false, {-90, 90, 90}},
    };
    Build();
    for (const GateCase& c : cases) {
        std::vector<eng::Object*> leaves;
        lane->gateDoors.clear();
        for (int i = 0; i < c.leaves; ++i) {
            // New leaves for each case start unrotated, so no result depends on the swing before
            // it.
            leaves.push_back(&world.CreateObject("Leaf"));
            lane->gateDoors.emplace_back(leaves.back()->transform());
        }
        c.open ? lane->OpenGates() : lane->CloseGates();
        StepSeconds(0.8);
        for (int i = 0; i < c.leaves; ++i) {
            const eng::Quat expected =
                eng::math::FromEuler(eng::Vec3(0, c.yaw[static_cast<std::size_t>(i)], 0));
            EXPECT_LT(
                eng::math::Angle(leaves[static_cast<std::size_t>(i)]->transform().localRotation(), expected),
                0.5f)
                << (c.open ? "open" : "close") << " leaf " << i << " of " << c.leaves;
        }
    }
}

TEST_F(CustomsTest, RailsHideShowsTheWreckInPlaceOfTheRails) {
    Build([&](eng::World& w) {
        lane->brokenRoads = eng::Ref<eng::Object>(w.CreateObject("Wreck"));
        lane->railsToHide = {eng::Ref<eng::Object>(w.CreateObject("Rail0")),
                             eng::Ref<eng::Object>(w.CreateObject("Rail1"))};
    });
    // Hiding comes first and showing second, so the second pass also proves that the change can be
    // undone.
    for (bool show : {true, false}) {
        lane->RailsHide(show);
        EXPECT_EQ(lane->brokenRoads->activeSelf(), show);
        for (auto& rail : lane->railsToHide) EXPECT_EQ(rail->activeSelf(), !show);
    }
}

// Holds the step before the decision, the decision, the step expected after it and the state of
// both buttons then.
struct TutorialCase {
    int step;
    bool accept;
    int after;
    bool yesInteractable;
    bool noInteractable;
};

class CustomsTutorialTest : public LaneScene, public ::testing::WithParamInterface<TutorialCase> {};

// A decision in the tutorial completes its step and the next one in the same call.
TEST_P(CustomsTutorialTest, ADecisionCompletesItsTutorialSteps) {
    const TutorialCase& c = GetParam();
    TutorialController* tutorial = nullptr;
    Build([&](eng::World& w) { tutorial = &AddTutorialAt(w, c.step); });
    ASSERT_TRUE(ScanWithPlayer());
    // Step 2 allows only Yes, so No is disabled. In both teaching steps child 1 of the button to
    // press is shown before the decision and must be hidden after it.
    if (c.step == 2) {
        EXPECT_FALSE(lane->buttonNo->interactable);
        EXPECT_TRUE(lane->buttonYes->gameObject().Child(1)->activeSelf());
    }
    if (c.step == 6) {
        EXPECT_TRUE(lane->buttonNo->gameObject().Child(1)->activeSelf());
    }
    c.accept ? lane->Accept() : lane->Reject();
    EXPECT_EQ(tutorial->activeTutorialIndex, c.after);
    EXPECT_EQ(lane->buttonYes->interactable, c.yesInteractable);
    EXPECT_EQ(lane->buttonNo->interactable, c.noInteractable);
    EXPECT_FALSE((c.accept ? lane->buttonYes : lane->buttonNo)->gameObject().Child(1)->activeSelf());
}

// Accepting at step 2 leads to 4 and rejecting at step 6 leads to 8, two steps each. Step 9 waits
// for no decision, so it stays at 9 with both buttons usable. After step 2 Yes is disabled and No
// enabled.
INSTANTIATE_TEST_SUITE_P(Steps, CustomsTutorialTest,
                         ::testing::Values(TutorialCase{2, true, 4, false, true},
                                           TutorialCase{6, false, 8, true, true},
                                           TutorialCase{9, true, 9, true, true}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

}  // namespace
}  // namespace game::test
