// What must not go wrong when trains, their passengers and the lane's reset overlap in time.
#include <gtest/gtest.h>

#include "game/vessels/TrainTestScene.h"

namespace game::test {
namespace {

class TrainFaultsTest : public TrainScene {
protected:
    // Stops the lane from sending a further train, so counts and payments are this train's alone.
    void NoMoreTrains() { lane->maxCar = 0; }
    void OpenBarrier() {
        ASSERT_TRUE(StepUntil([&] { return barrierTrigger->gameObject().activeSelf(); }, 6));
        const eng::Vec3 back = player->transform().position();
        PutPlayer(BarrierPadSpot());
        ASSERT_TRUE(StepUntil([&] { return barrierTrigger->canGo; }, 3));
        PutPlayer(back);
    }
};

// The lane's reset runs about a second after the decision; a bad train let through fast is gone by then.
class TrainResetTest : public TrainFaultsTest, public ::testing::WithParamInterface<float> {};

TEST_P(TrainResetTest, TheResetAfterABadTrainIsLetThroughSkipsATrainAlreadyGone) {
    seats = {{true}};
    trainArriveTime = GetParam();
    Train& train = ScannedTrain();
    Wagon& wagon = FirstWagon(train);
    eng::Ref<Train> ref(train);
    StepSeconds(0.5);
    lane->Accept();
    StepSeconds(1.22);  // the reset's fade is over; the train of the slower case is still on its way
    if (ref) {
        EXPECT_NEAR(ShellTransparency(wagon), 0.0f, 1e-3f) << "the shell fades back as before";
    }
    StepSeconds(2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(lane->broken);
    EXPECT_EQ(lane->currentNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(ArriveTimes, TrainResetTest, ::testing::Values(2.0f, 0.5f));

enum class Overlap { ScanAfterACapture, ResetDuringThePoliceSearch, GoodPassengerGone };

struct OverlapCase {
    const char* name;
    Overlap overlap;
};

class TrainPassengerListTest : public TrainFaultsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(TrainPassengerListTest, TheWagonsScanAndResetGoOnOverTheSurvivors) {
    const Overlap overlap = GetParam().overlap;
    if (overlap == Overlap::ResetDuringThePoliceSearch)
        seats = {{false, true, false, false, false, false, false, true}};
    else
        seats = {{false, true, false}};
    StandInEscort* assistant = nullptr;
    BuildTrainLane([&](eng::World& w) { assistant = &kit.AddAssistant(w, {10, 0, -10}); });
    ASSERT_TRUE(StepUntil([&] { return TrainReady(); }, 60));
    NoMoreTrains();
    Train& train = *TrainAt();
    Wagon& wagon = FirstWagon(train);

    switch (overlap) {
        case Overlap::ScanAfterACapture:
            wagon.Scan();
            StepSeconds(1.4);
            PutPlayer(AtSeat(wagon, 1));
            StepSeconds(1.0);
            wagon.Scan();  // the wagon's ring, used again: it reaches the passenger just as it is caught
            break;
        case Overlap::ResetDuringThePoliceSearch:
            wagon.Scan();
            StepSeconds(3.4);
            wagon.OpenDoors(2, assistant);
            wagon.ResetScan();  // its last passenger is reached at 2.8 s, after the search at 2.7 s
            break;
        case Overlap::GoodPassengerGone:
            world.Destroy(Seat(wagon, 0)->gameObject());
            wagon.Scan();
            break;
    }
    StepSeconds(4);
    int survivors = 0;
    for (auto& p : wagon.passengers) {
        if (!p) continue;
        ++survivors;
        EXPECT_TRUE(p->exposed);
        if (overlap == Overlap::ResetDuringThePoliceSearch)
            EXPECT_NEAR(LuggageOrigin(*p), Wagon::kDimOrigin, 1e-3f) << "a good one dimmed";
        else
            EXPECT_NEAR(LuggageOrigin(*p), Wagon::kLitOrigin, 1e-3f);
    }
    EXPECT_EQ(survivors, overlap == Overlap::ResetDuringThePoliceSearch ? 6 : 2);
}

INSTANTIATE_TEST_SUITE_P(Overlaps, TrainPassengerListTest,
                         ::testing::Values(OverlapCase{"ScanAfterACapture", Overlap::ScanAfterACapture},
                                           OverlapCase{"ResetDuringThePoliceSearch",
                                                       Overlap::ResetDuringThePoliceSearch},
                                           OverlapCase{"GoodPassengerGone", Overlap::GoodPassengerGone}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Departures { LeaveTwice, LeaveReenterLeaveAfterTheBarrier, AcceptThenLeave, AcceptTwice };

struct DepartureCase {
    const char* name;
    Departures path;
    int paid;
};

class TrainDepartureTest : public TrainFaultsTest, public ::testing::WithParamInterface<DepartureCase> {};

TEST_P(TrainDepartureTest, ATrainDepartsOnceWhateverThePlayerDoesAfterwards) {
    const Departures path = GetParam().path;
    seats = {{path != Departures::AcceptTwice, false}};  // a clean train is let through twice
    StandInEscort* assistant = nullptr;
    BuildTrainLane([&](eng::World& w) { assistant = &kit.AddAssistant(w, {10, 0, -10}); });
    ASSERT_TRUE(ScanWithPlayer());
    NoMoreTrains();
    Train& train = dynamic_cast<Train&>(*lane->scanner->vehicle);
    Wagon& wagon = FirstWagon(train);
    eng::Ref<Train> ref(train);
    StepSeconds(1.5);
    const int pileBefore = pile->moneyInStack;
    const int countBefore = lane->currentNumber;

    if (path == Departures::AcceptTwice) {
        lane->Accept();
        StepSeconds(0.5);
        lane->Accept();
    } else if (path == Departures::AcceptThenLeave) {
        // The police take the prisoners, the lane accepts the train, and then the player steps through.
        lane->HideUI();
        wagon.OpenDoors(2, assistant);
        StepSeconds(6);
        ASSERT_TRUE(train.departing());
        PutPlayer(AtSeat(wagon, 1));
        StepSeconds(0.5);
        PutPlayer(kAway);
        StepSeconds(0.5);
    } else {
        lane->Reject();
        StepSeconds(3);
        ASSERT_TRUE(Catch(wagon, 0));
        PutPlayer(kAway);
        world.Step();
        ASSERT_TRUE(train.departing());
        if (path == Departures::LeaveReenterLeaveAfterTheBarrier) OpenBarrier();
        PutPlayer(AtSeat(wagon, 1));
        StepSeconds(0.3);
        PutPlayer(kAway);
        world.Step();
    }
    if (!barrierTrigger->canGo) OpenBarrier();
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 8));
    StepSeconds(6);  // long enough for any second departure to have waited, paid and counted itself out
    EXPECT_EQ(lane->currentNumber, countBefore - 1);
    EXPECT_EQ(pile->moneyInStack, pileBefore + GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Paths, TrainDepartureTest,
                         ::testing::Values(DepartureCase{"LeaveTwice", Departures::LeaveTwice, 0},
                                           DepartureCase{"LeaveReenterLeaveAfterTheBarrier",
                                                         Departures::LeaveReenterLeaveAfterTheBarrier, 0},
                                           DepartureCase{"AcceptThenLeave", Departures::AcceptThenLeave, 20},
                                           DepartureCase{"AcceptTwice", Departures::AcceptTwice, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainFaultsTest, AcceptingWhileThePlayerStandsAtTheDecisionSpotPaysOnceAndKeepsThePadHidden) {
    seats = {{false, false}};
    Train& train = ScannedTrain();
    NoMoreTrains();
    eng::Ref<Train> ref(train);
    const int pileBefore = pile->moneyInStack;
    lane->Accept();  // the player stays on the pad, inside the decision spot's volume
    StepSeconds(3);
    EXPECT_FALSE(PadShown());
    EXPECT_FALSE(PanelShown());
    OpenBarrier();
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 6));
    StepSeconds(3);
    EXPECT_FALSE(PadShown());
    EXPECT_EQ(pile->moneyInStack, pileBefore + 20);
    EXPECT_EQ(lane->currentNumber, 0);
}

}  // namespace
}  // namespace game::test
