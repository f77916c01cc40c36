// Tweens and routines never touch a car, bundle or pile that is gone: the engine drops a removed target's
// tweens without their completions, and completions check what else they touch.
#include <gtest/gtest.h>

#include "game/customs/LaneTestScene.h"

namespace game::test {
namespace {

// Declared ahead because the two types need each other: the case's function takes the fixture, and
// the fixture's base takes the case as its parameter type.
class CarLifetimeTest;

// The function runs once, right after the scan, with the scanned car still at place 0 and its
// decision open.
struct LifetimeCase {
    const char* name;
    std::function<void(CarLifetimeTest&, Customs&, Car&)> act;
};

// The functions in the case list are not members of the fixture, so these public wrappers are
// their way to move time, the player and the pile.
class CarLifetimeTest : public LaneScene, public ::testing::WithParamInterface<LifetimeCase> {
public:
    void Step(double seconds) { StepSeconds(seconds); }
    void Put(eng::Vec3 at) { PutPlayer(at); }
    eng::Vec3 BarrierSpot() const { return BarrierPadSpot(); }
    MoneyPile& Pile() { return *pile; }
};

TEST_P(CarLifetimeTest, NothingTouchesWhatWasRemoved) {
    Build();
    // Asserted because the car at place 0 is dereferenced just below.
    ASSERT_TRUE(ScanWithPlayer());
    Car* car = lane->CarAt(0);
    GetParam().act(*this, *lane, *car);
    // Long enough for the moves and routines pending at the removal to run out. The bounds that
    // follow show that a removal does not push the place count below zero or above the lane's
    // limit.
    StepSeconds(12);
    EXPECT_GE(lane->currentNumber, 0);
    EXPECT_LE(lane->currentNumber, lane->maxCar);
}

INSTANTIATE_TEST_SUITE_P(
    Removals, CarLifetimeTest,
    ::testing::Values(LifetimeCase{"CarRemovedWhileItMovesUp",
                                   [](CarLifetimeTest&, Customs& lane, Car&) {
                                       Car* second = lane.CarAt(1);
                                       if (!second) return;
                                       // The order and the removal share one frame, so the move
                                       // has been started but has not ended when its car goes.
                                       second->MoveToNextLine(3);
                                       second->world().Destroy(second->gameObject());
                                   }},
                      LifetimeCase{"CarRemovedWhileWaitingAtTheBarrier",
                                   [](CarLifetimeTest& t, Customs& lane, Car& car) {
                                       lane.Accept();
                                       t.Step(4);
                                       car.world().Destroy(car.gameObject());
                                       // The pad is used only after the car has gone, so the
                                       // barrier opens with nobody waiting at it.
                                       t.Put(t.BarrierSpot());
                                   }},
                      LifetimeCase{"PileRemovedWhileBundlesFly",
                                   [](CarLifetimeTest& t, Customs& lane, Car&) {
                                       lane.Accept();
                                       t.Step(4);
                                       t.Put(t.BarrierSpot());
                                       t.Step(1.3);  // the barrier opens and the first bundle is in the air
                                       // The bundles in the air lose their destination, and what
                                       // is still to be paid has no pile to go to.
                                       t.Pile().world().Destroy(t.Pile().gameObject());
                                   }},
                      LifetimeCase{"SmugglerRemovedBeforeItReachesTheExit",
                                   [](CarLifetimeTest&, Customs& lane, Car& car) {
                                       // Set directly so that Accept takes the smuggler's path
                                       // whatever the roll gave. The removal follows in the same
                                       // frame, before the car has driven anywhere.
                                       car.carStatus = CarStatus::Bad;
                                       lane.Accept();
                                       car.world().Destroy(car.gameObject());
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
