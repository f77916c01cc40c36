/*
 * Plays a train's visit to the lane in simulated time and checks every stage: rolling in, the
 * x-ray, the decision, and leaving paid, unpaid or in a smash. A test fills seats before the lane
 * is built, because that table decides who is bad, then steps the world by set amounts, so a check
 * depends on the sum of the steps before it. Pairs of checks often sit just before and just after
 * the moment something should happen. An eng::Ref to the train turns false once the train is gone,
 * which is how the tests know it has left.
 */
#include <gtest/gtest.h>

#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/tutorial/TutorialTestSupport.h"
#include "game/vessels/TrainTestScene.h"
#include "game/vessels/WagonTrigger.h"

namespace game::test {
namespace {

class TrainTest : public TrainScene {
protected:
    // The pile's saved amount.
    int SavedPile() const {
        // The fallback of -1 keeps a pile that was never saved apart from one saved with 0.
        return SaveSystemManager::LoadField(SavedKeys::MoneyPile(pile->gameObject().name()), -1);
    }
    bool BarrierPadShown() const { return barrierTrigger->gameObject().activeSelf(); }
    // Waits for the pad to appear, stands on it until canGo is set, then leaves the player at
    // kAway, not where he stood before. A failed ASSERT_TRUE ends only this helper; the calling
    // test runs on.
    void OpenBarrier() {
        ASSERT_TRUE(StepUntil([&] { return BarrierPadShown(); }, 5));
        PutPlayer(BarrierPadSpot());
        ASSERT_TRUE(StepUntil([&] { return barrierTrigger->canGo; }, 3));
        PutPlayer(kAway);
    }
    // Bombs thrown into the world (the template stays among the templates).
    int BombsThrown() const {
        int n = 0;
        // Looks at root objects only, so a bomb counts when it was thrown into the world on its
        // own, and one already destroyed does not.
        for (const eng::Object* root : world.roots())
            if (root->GetComponent<TimerBomb>() && !root->destroyed()) ++n;
        return n;
    }
};

// The train exists before it has registered: it is counted while still rolling in, but the scanner
// knows it only once the pad shows.
TEST_F(TrainTest, ATrainRollsOntoThePlatformCountedAndRegistersWithTheScanner) {
    BuildTrainLane();
    ASSERT_TRUE(StepUntil([&] { return TrainAt() != nullptr; }, 10));
    Train& train = *TrainAt();
    world.Step();
    EXPECT_EQ(lane->currentNumber, 1);
    EXPECT_EQ(train.myCustom.get(), lane);
    EXPECT_FALSE(train.boxCollider->enabled()) << "off while it rolls in";
    ASSERT_EQ(train.trainParts.size(), 1u) << "only the parts with an x-ray feed";
    EXPECT_EQ(&train.trainParts[0]->gameObject(), train.parts->Child(0));

    ASSERT_TRUE(StepUntil([&] { return PadShown(); }, 3));
    EXPECT_TRUE(train.boxCollider->enabled());
    // The berth is the origin of the train's parent, so a local position of almost zero length
    // means it has arrived.
    EXPECT_LT(glm::length(train.transform().localPosition()), 1e-3f);
    EXPECT_EQ(lane->scanner->vehicle.get(), &train);
    // One train at a time: no second one while this one waits.
    StepSeconds(8);
    // The count and the line's children are checked separately, since the lane keeps the number
    // itself and it could drift from what really stands there.
    EXPECT_EQ(lane->currentNumber, 1);
    EXPECT_EQ(lane->carLine->childCount(), 1);
}

struct StatusCase {
    const char* name;
    // The outer list holds wagons and the inner one seats, with true for a bad passenger: {{false,
    // false}, {false, true}} is two wagons with one bad passenger, in the second.
    std::vector<std::vector<bool>> seats;
    TrainStatus expected;
};

class TrainStatusTest : public TrainTest, public ::testing::WithParamInterface<StatusCase> {};

// The last case has a clean first wagon, so a verdict taken from that wagon alone would fail here.
TEST_P(TrainStatusTest, OneBadPassengerInAnyWagonMakesTheTrainBad) {
    seats = GetParam().seats;
    BuildTrainLane();
    ASSERT_TRUE(StepUntil([&] { return TrainAt() != nullptr; }, 10));
    world.Step();
    world.Step();
    Train& train = *TrainAt();
    EXPECT_EQ(train.trainStatus, GetParam().expected);
    // A bad passenger's luggage shows one of the passengers' contraband models.
    for (auto& wagon : train.wagons)
        for (auto& p : wagon->passengers) {
            EXPECT_EQ(p->weapon->itemType,
                      p->passengerType == PassengerType::Bad ? ItemType::Bad : ItemType::Good);
            if (p->passengerType == PassengerType::Bad) {
                // Contraband models come in groups of three, so index 6 is the first of the third
                // group. Only this lower bound is checked.
                EXPECT_GE(p->weapon->shownItem->transform().siblingIndex(), 6);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Wagons, TrainStatusTest,
    ::testing::Values(StatusCase{"AllGood", {{false, false, false}}, TrainStatus::Good},
                      StatusCase{"BadInTheOnlyWagon", {{false, true}}, TrainStatus::Bad},
                      StatusCase{"BadInTheSecondWagon", {{false, false}, {false, true}}, TrainStatus::Bad}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock starts when the scan opens, and the checks fall at 0.3 s, 0.5 s and 2.1 s. The shell
// has to be clear before the first passenger is exposed.
TEST_F(TrainTest, TheScanFadesTheShellAndLightsTheLuggageOneByOne) {
    seats = {{false, true, false}};
    Train& train = ScannedTrain();
    Wagon& wagon = FirstWagon(train);
    EXPECT_TRUE(lane->onHold);
    EXPECT_TRUE(train.trainParts[0]->enabled());
    // The luggage's scan controls are already on here, before anyone is exposed, so enabled does
    // not mean lit.
    for (auto& p : wagon.passengers)
        EXPECT_TRUE(p->weapon->shownItem->GetComponent<ScanControl>()->enabled());

    StepSeconds(0.3);
    EXPECT_NEAR(ShellTransparency(wagon), 1.0f, 1e-3f) << "the player sees inside";
    EXPECT_FALSE(Seat(wagon, 0)->exposed);
    StepSeconds(0.2);  // 0.5 s: the first is exposed, the second not yet
    EXPECT_TRUE(Seat(wagon, 0)->exposed);
    EXPECT_FALSE(Seat(wagon, 1)->exposed);
    StepSeconds(1.6);
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(Seat(wagon, s)->exposed);
        EXPECT_NEAR(LuggageOrigin(*Seat(wagon, s)), Wagon::kLitOrigin, 1e-3f);
    }
    // Only the bad passenger can be caught.
    EXPECT_FALSE(Seat(wagon, 0)->capsule->enabled());
    EXPECT_TRUE(Seat(wagon, 1)->capsule->enabled());
    EXPECT_FALSE(Seat(wagon, 2)->capsule->enabled());
}

// Accepting a clean train only sends it to the barrier. Six seconds on it is still counted and
// unpaid; the fee and the count change after the barrier opens.
TEST_F(TrainTest, ACleanAcceptedTrainWaitsForTheBarrierThenPaysAndRollsOut) {
    seats = {{false, false}};
    Train& train = ScannedTrain();
    eng::Ref<Train> ref(train);
    const int pileBefore = pile->moneyInStack;
    lane->Accept();
    StepSeconds(6);
    EXPECT_TRUE(ref) << "it waits at the barrier";
    EXPECT_EQ(pile->moneyInStack, pileBefore);
    EXPECT_TRUE(BarrierPadShown());
    EXPECT_EQ(lane->currentNumber, 1);

    OpenBarrier();
    StepSeconds(1.5);
    // fee 20: four bundles, and the income lands on the pile and is saved.
    EXPECT_EQ(pile->moneyInStack, pileBefore + 20);
    EXPECT_EQ(SavedPile(), pileBefore + 20);
    // The 20 comes as four bundles of 5, and each raises the fill by moneyMultiplier. The check
    // assumes the pile's fill started at 0.
    EXPECT_NEAR(pile->fill, 4 * lane->moneyMultiplier, 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 5));
    EXPECT_EQ(lane->currentNumber, 0);
    EXPECT_FALSE(lane->onHold);
    // The barrier's permission is used up by this train, so the next one has to be let through
    // afresh.
    EXPECT_FALSE(barrierTrigger->canGo);
}

// The train lane's barrier is not the one the tutorial teaches: opening it leaves the barrier step open.
TEST_F(TrainTest, OpeningATrainsBarrierNeverCompletesTheTutorialsBarrierStep) {
    seats = {{false}};
    TutorialController* tutorial = nullptr;
    BuildTrainLane([&](eng::World& w) { tutorial = &AddTutorialAt(w, 4); });
    ASSERT_TRUE(ScanWithPlayer());
    const int pileBefore = pile->moneyInStack;
    lane->Accept();
    OpenBarrier();
    // Waiting for the money proves that the barrier really opened. Without it, the unchanged
    // tutorial index could simply mean that nothing had happened yet.
    ASSERT_TRUE(StepUntil([&] { return pile->moneyInStack > pileBefore; }, 5)) << "the barrier opened";
    EXPECT_EQ(tutorial->activeTutorialIndex, 4);
}

// A bad train skips the barrier: it is counted out one step after Accept and pays nothing, where a
// clean one stays counted until it has gone.
TEST_F(TrainTest, ABadAcceptedTrainRollsOutAtOnceBombsTheTrackAndBreaksTheLane) {
    seats = {{true}};
    Train& train = ScannedTrain();
    eng::Ref<Train> ref(train);
    const int pileBefore = pile->moneyInStack;
    lane->Accept();
    world.Step();
    EXPECT_EQ(lane->currentNumber, 0) << "counted out at once";
    EXPECT_TRUE(lane->broken);
    EXPECT_TRUE(repair->gameObject().activeSelf());
    // The bomb goes 0.8 of the way through the train's one-second smash out.
    StepSeconds(0.75);
    // 0.8 of one second is 0.8 s. This check comes at 0.75 s plus one step, the next 0.1 s later,
    // so the throw must fall between them.
    EXPECT_EQ(BombsThrown(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(BombsThrown(), 1);
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 2));

    // The bomb lands on the track, shakes through its fuse and blows the rails away.
    ASSERT_TRUE(StepUntil([&] { return lane->brokenRoads->activeSelf(); }, 5));
    // Wreck and rails swap places: one shows while the other is hidden, and the repair below must
    // turn both back.
    EXPECT_FALSE(lane->railsToHide[0]->activeSelf());
    EXPECT_EQ(pile->moneyInStack, pileBefore);
    EXPECT_TRUE(lane->onHold);

    PutPlayer(RepairPadSpot());
    ASSERT_TRUE(StepUntil([&] { return !lane->broken; }, 7));
    world.Step();
    EXPECT_FALSE(lane->brokenRoads->activeSelf());
    EXPECT_TRUE(lane->railsToHide[0]->activeSelf());
    EXPECT_FALSE(lane->onHold);
}

// After Reject the checks fall at 2.6 s, 2.8 s and 3.8 s: before the marks, after the doors open,
// and after the scan's reset. Only then does the player go in.
TEST_F(TrainTest, RejectedThePlayerBoardsCatchesTheBadPassengersAndTheTrainLeavesUnpaid) {
    seats = {{true, false, true}};
    Train& train = ScannedTrain();
    Wagon& wagon = FirstWagon(train);
    eng::Ref<Train> ref(train);
    StepSeconds(1.5);  // every passenger exposed
    const int pileBefore = pile->moneyInStack;
    lane->Reject();
    EXPECT_TRUE(train.enterCollider->isTrigger()) << "the player may walk in";
    StepSeconds(2.6);
    EXPECT_FALSE(Seat(wagon, 0)->indicator->activeSelf());
    StepSeconds(0.2);  // 2.8 s: the doors are open and the bad passengers marked
    // The two leaves slide apart along z in opposite directions from a closed position at their
    // local origin, which is what the later check for closed doors measures.
    EXPECT_NEAR(wagon.doors[0]->localPosition().z, -Wagon::kDoorSlide, 1e-3f);
    EXPECT_NEAR(wagon.doors[1]->localPosition().z, Wagon::kDoorSlide, 1e-3f);
    EXPECT_TRUE(Seat(wagon, 0)->indicator->activeSelf());
    EXPECT_FALSE(Seat(wagon, 1)->indicator->activeSelf());
    StepSeconds(1);
    // The reset dims the good passenger's luggage and leaves the bad ones lit.
    EXPECT_NEAR(LuggageOrigin(*Seat(wagon, 0)), Wagon::kLitOrigin, 1e-3f);
    EXPECT_NEAR(LuggageOrigin(*Seat(wagon, 1)), Wagon::kDimOrigin, 1e-3f);

    ASSERT_TRUE(Catch(wagon, 0));
    EXPECT_EQ(wagon.wagonCam->priority(), WagonEnter::kInsidePriority);
    EXPECT_EQ(wagon.wagonCam->follow.get(), &player->transform());
    world.Step();
    EXPECT_EQ(PlayerPrisoners(), 1);

    // Stepping out with a bad passenger still aboard changes nothing.
    PutPlayer(kAway);
    StepSeconds(2);
    EXPECT_EQ(wagon.wagonCam->priority(), 0);
    // Two full seconds pass without a departure, while after the last catch a single step is
    // enough. Leaving the wagon counts only when no bad passenger remains.
    EXPECT_FALSE(train.departing());

    ASSERT_TRUE(Catch(wagon, 2));
    world.Step();
    EXPECT_EQ(PlayerPrisoners(), 2);
    // Child 1 is the second prisoner in the player's line, the one caught at seat 2.
    const Prisoner& prisoner = *kit.playerLine->GetChild(1)->object().GetComponent<Prisoner>();
    EXPECT_FALSE(prisoner.caughtByAssistant);
    PutPlayer(kAway);
    world.Step();
    EXPECT_TRUE(train.departing());
    EXPECT_TRUE(train.doneSearching);
    // The train arrived Bad and turns Good once its bad passengers are off, and it then leaves by
    // the barrier without a smash.
    EXPECT_EQ(train.trainStatus, TrainStatus::Good);
    StepSeconds(1.8);
    EXPECT_LT(glm::length(wagon.doors[0]->localPosition()), 1e-3f) << "closed a second after";

    OpenBarrier();
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 5));
    EXPECT_EQ(pile->moneyInStack, pileBefore) << "a train after the player's own search pays nothing";
    EXPECT_EQ(lane->currentNumber, 0);
    EXPECT_FALSE(lane->onHold);
}

TEST_F(TrainTest, WithAPoliceAssistantTheBadPassengersBecomeItsPrisonersAndTheTrainIsAcceptedAndPays) {
    seats = {{true, false}};
    StandInEscort* assistant = nullptr;
    BuildTrainLane([&](eng::World& w) {
        assistant = &kit.AddAssistant(w, {10, 0, -10});
        assistant->myTrigger =
            eng::Ref<eng::Transform>(Node(w, nullptr, "AssistantPost", {12, 0, -4}).transform());
    });
    ASSERT_TRUE(ScanWithPlayer());
    Train& train = dynamic_cast<Train&>(*lane->scanner->vehicle);
    Wagon& wagon = FirstWagon(train);
    eng::Ref<Train> ref(train);
    eng::Ref<Passenger> good(*Seat(wagon, 1));
    StepSeconds(1);
    const int pileBefore = pile->moneyInStack;
    // Rejected on a lane whose police assistant is on duty.
    lane->HideUI();
    // The test makes the rejection's calls itself instead of using Reject, so that it can hand the
    // assistant to OpenDoors. With an assistant given, the player's way in stays shut and the
    // prisoners go to the assistant.
    lane->scanner->StartResetScanner();
    wagon.OpenDoors(2, assistant);
    wagon.ResetScan();
    EXPECT_FALSE(train.enterCollider->isTrigger()) << "the player is never let in";
    StepSeconds(2.65);
    // The search falls at 2.7 s, so nobody is escorted at 2.65 s and one prisoner is at 2.75 s,
    // after a further step to let him join.
    EXPECT_EQ(assistant->EscortedCount(), 0);
    StepSeconds(0.1);  // 2.75 s
    world.Step();
    EXPECT_EQ(assistant->EscortedCount(), 1);
    EXPECT_EQ(PlayerPrisoners(), 0);
    EXPECT_TRUE(good) << "the good passenger rides on";
    EXPECT_EQ(good->canvasGroup.get(), nullptr) << "without its capture display";
    EXPECT_FALSE(train.enterCollider->isTrigger());
    EXPECT_FALSE(train.departing());

    StepSeconds(3);
    // The search at 2.7 s plus three seconds gives 5.7 s, and the clock now stands just past 5.75
    // s.
    EXPECT_TRUE(train.departing()) << "accepted three seconds later";
    EXPECT_EQ(train.trainStatus, TrainStatus::Good);
    EXPECT_EQ(assistant->Count("GoToMyTrigger"), 0);
    StepSeconds(2.1);
    EXPECT_EQ(assistant->Count("GoToMyTrigger"), 1);
    OpenBarrier();
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 5));
    // The fee is paid here because the lane accepts the train after the police search; when the
    // player does the searching, the same departure pays nothing.
    EXPECT_EQ(pile->moneyInStack, pileBefore + 20);
    EXPECT_EQ(lane->currentNumber, 0);
}

struct AssistantScanCase {
    const char* name;
    bool bad;
};

class TrainAssistantScanTest : public TrainTest, public ::testing::WithParamInterface<AssistantScanCase> {};

// The assistant's scan decides by itself at 1.6 s, so the checks at 1.55 s and 1.65 s lie on
// either side. Passengers are exposed as usual, but the shell stays opaque and no panel opens.
TEST_P(TrainAssistantScanTest, TheSearchAssistantsScanDecidesByTheTrainsStatusWithoutFadingTheWagon) {
    seats = {{false, GetParam().bad}};
    BuildTrainLane();
    ASSERT_TRUE(StepUntil([&] { return TrainReady(); }, 60));
    Train& train = dynamic_cast<Train&>(*lane->scanner->vehicle);
    Wagon& wagon = FirstWagon(train);
    lane->scanner->StartScanningCoroutine(true);
    StepSeconds(1.55);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(train.departing());
    StepSeconds(0.1);  // 1.6 s after the scan start
    EXPECT_NEAR(ShellTransparency(wagon), 0.0f, 1e-3f);
    EXPECT_TRUE(Seat(wagon, 1)->exposed);
    if (GetParam().bad) {
        EXPECT_FALSE(train.departing());
        EXPECT_TRUE(train.enterCollider->isTrigger()) << "rejected: the doors open for the player";
    } else {
        EXPECT_TRUE(train.departing()) << "accepted";
    }
}

INSTANTIATE_TEST_SUITE_P(Status, TrainAssistantScanTest,
                         ::testing::Values(AssistantScanCase{"Clean", false}, AssistantScanCase{"Bad", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving the pad is not a decision: the train stays and holds the lane. The reset dims the good
// passenger's luggage and keeps the bad one's lit, as after a rejection.
TEST_F(TrainTest, WalkingAwayFromTheDecisionFadesTheWagonBackAndResetsItsScan) {
    seats = {{false, true}};
    Train& train = ScannedTrain();
    Wagon& wagon = FirstWagon(train);
    StepSeconds(2);
    PutPlayer(kAway);
    StepSeconds(1.2);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(PadShown()) << "the same train can be scanned again";
    EXPECT_TRUE(lane->onHold);
    EXPECT_NEAR(ShellTransparency(wagon), 0.0f, 1e-3f);
    EXPECT_NEAR(LuggageOrigin(*Seat(wagon, 0)), Wagon::kDimOrigin, 1e-3f);
    EXPECT_NEAR(LuggageOrigin(*Seat(wagon, 1)), Wagon::kLitOrigin, 1e-3f);
    EXPECT_FALSE(train.departing());
}

TEST_F(TrainTest, StandingInAWagonsRingUntilItFillsStartsItsXrayAndTheRingGoes) {
    seats = {{true, false}};
    BuildTrainLane();
    ASSERT_TRUE(StepUntil([&] { return TrainReady(); }, 60));
    Wagon& wagon = FirstWagon(*TrainAt());
    eng::Object& ringObject = Node(world, nullptr, "WagonRing", {-4, 0, 10});
    // The ring must hang under the wagon before the next step, because the test never sets
    // ring.wagon and expects the ring to find it from its place in the hierarchy.
    ringObject.transform().SetParent(&wagon.transform(), true);
    Volume(ringObject, {1.5f, 2, 1.5f});
    auto& ring = ringObject.AddComponent<WagonTrigger>();
    ring.fill = eng::Ref<eng::Image>(Fill(world, ringObject));
    world.Step();
    EXPECT_EQ(ring.wagon.get(), &wagon);
    const eng::Vec3 spot = ringObject.transform().position() + eng::Vec3(0, 0.5f, 0);

    // Stepping off early empties it and starts nothing.
    PutPlayer(spot);
    StepSeconds(1.0);
    // One second fills more than 0.7 of the ring but not all of it, and 1.25 s completes it.
    // Stepping off drops it to 0, so the second visit must last the full time again.
    EXPECT_GT(ring.fill->fillAmount, 0.7f);
    PutPlayer(kAway);
    world.Step();
    EXPECT_FLOAT_EQ(ring.fill->fillAmount, 0);
    StepSeconds(1);
    EXPECT_FALSE(Seat(wagon, 0)->exposed);

    PutPlayer(spot);
    StepSeconds(1.25);
    EXPECT_FALSE(ringObject.activeSelf());
    EXPECT_FLOAT_EQ(ring.fill->fillAmount, 0);
    StepSeconds(0.5);
    // Half a second after the ring fills, the first passenger is exposed, the same delay as in a
    // scan from the pad.
    EXPECT_TRUE(Seat(wagon, 0)->exposed);
    EXPECT_TRUE(Seat(wagon, 0)->capsule->enabled());
    EXPECT_FALSE(PanelShown()) << "the ring x-rays the wagon, it decides nothing";
}

}  // namespace
}  // namespace game::test
