#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/core/SavedKeys.h"
#include "game/police/PoliceCar.h"
#include "game/police/PoliceTestScene.h"

namespace game::test {
namespace {

class PoliceCarTest : public PoliceScene {
protected:
    // Prisoners jumping in, as their jump clips report them.
    void Deliver(int n) {
        // Counting comes before checking, as in the jump clip, where LastJump fires at 0.5 s and
        // CheckStatus at 0.9 s. Swapped, the check after the fourth prisoner would see a count of
        // only three.
        for (int i = 0; i < n; ++i) {
            car->UpdateCount(1, true);
            car->CheckStatus();
        }
    }
    // Bundles in flight or landed: each landing raises the pile's fill by the car's multiplier.
    int LandedBundles(float fillBefore) const {
        // Rounds instead of truncating, because fill is a float: six landings that add up to
        // 5.9999 multipliers must still count as 6, not 5.
        return static_cast<int>(std::lround((pile->fill - fillBefore) / car->moneyMultiplier));
    }
    // World yaw in (-180, 180].
    static float Yaw(const eng::Object& o) {
        // Wraps the angle so that a door at 225 degrees compares as -135: 225 + 540 = 765, the
        // remainder by 360 is 45, and 45 - 180 = -135. An angle of 180 gives -180 here, which the
        // next line turns back into 180.
        const float y = std::fmod(o.transform().eulerAngles().y + 540.0f, 360.0f) - 180.0f;
        return y <= -180.0f ? y + 360.0f : y;
    }
    // Waits for the end of a departure already under way. StepUntil tests its condition before the
    // first frame, so with no departure running this returns true at once without stepping.
    bool RunTrip(double seconds = 40) {
        return StepUntil(
            world, [&] { return Back(); }, seconds);
    }
};

TEST_F(PoliceCarTest, StartShowsTheEmptyCounterAndRaisesTheTerroristChance) {
    Build();
    EXPECT_EQ(car->amountText->text, "0/4");
    EXPECT_FLOAT_EQ(gm->chancesOfTerrorist, 30.0f);
    EXPECT_EQ(car->startPoint(), PoliceKit::kCarAt);
    Deliver(3);
    EXPECT_EQ(car->amountText->text, "3/4");
    EXPECT_FALSE(car->departing()) << "below the target nothing happens";
}

// One departure pays once, however many doors close: 4 x 30 into the pile and 30 / 5 bundles, then the car
// comes back with its doors open and a new target.
class PoliceCarDoorsTest : public PoliceCarTest, public ::testing::WithParamInterface<int> {};

TEST_P(PoliceCarDoorsTest, ADeparturePaysItsPrizeOnce) {
    // Must come before Build, which reads doorCount while it creates the car.
    doorCount = GetParam();
    Build();
    const float fillBefore = pile->fill;
    const float yawBefore = Yaw(car->carToTween->object());
    Deliver(4);
    EXPECT_TRUE(car->departing());
    EXPECT_FALSE(pad->gameObject().activeSelf());
    EXPECT_FALSE(car->canvas->activeSelf());
    // Long enough for the doors to swing shut to yaw 0, and still early in the trip. With no doors
    // the loop below checks nothing.
    StepSeconds(world, 0.75);
    for (eng::Object* door : kit.doors) EXPECT_NEAR(Yaw(*door), 0.0f, 0.5f);
    // By 2.75 s after the departure the money has been paid and all six bundles have landed, so
    // both totals can be compared exactly.
    StepSeconds(world, 2);
    EXPECT_EQ(pile->moneyInStack, 120);
    EXPECT_EQ(car->totalPrize(), 120);
    EXPECT_EQ(LandedBundles(fillBefore), 6);

    ASSERT_TRUE(RunTrip());
    // One more second after the return gives a late second payment time to show up in the
    // unchanged totals below.
    StepSeconds(world, 1);
    EXPECT_EQ(pile->moneyInStack, 120);
    EXPECT_EQ(LandedBundles(fillBefore), 6);
    EXPECT_EQ(car->currentAmount(), 0);
    EXPECT_EQ(car->totalPrize(), 0);
    EXPECT_GE(car->targetAmount, 3);
    EXPECT_LE(car->targetAmount, 5);
    EXPECT_EQ(car->amountText->text, "0/" + std::to_string(car->targetAmount));
    EXPECT_TRUE(pad->gameObject().activeSelf());
    EXPECT_TRUE(car->canvas->activeSelf());
    EXPECT_LT(glm::distance(car->carToTween->position(), PoliceKit::kCarAt), 1e-3f);
    EXPECT_NEAR(Yaw(car->carToTween->object()), yawBefore, 0.5f) << "parked facing along its lane again";
    // The doors must be back at the angles the kit gave them: the first at -135, a second one at
    // 135.
    for (std::size_t i = 0; i < kit.doors.size(); ++i)
        EXPECT_NEAR(Yaw(*kit.doors[i]), i == 0 ? -135.0f : 135.0f, 0.5f);
}

// With no doors the payment cannot depend on a door closing; with two, a payment for each door
// would show as 240 instead of 120.
INSTANTIATE_TEST_SUITE_P(Doors, PoliceCarDoorsTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "Doors"; });

TEST_F(PoliceCarTest, ADepartureDrivesOutToTheExitPointAndBackToItsPlace) {
    Build();
    Deliver(4);
    const eng::Vec3 exitAt = car->exitPoint->position();
    // Negative means not reached yet; the condition below stores the first time only, so later
    // frames spent at the exit don't move it.
    double reachedAt = -1;
    const double start = world.time();
    ASSERT_TRUE(StepUntil(
        world,
        [&] {
            // Runs once before every frame, ahead of the Back test, so the exit is noticed while
            // the car is still on its trip.
            if (reachedAt < 0 && glm::distance(car->carToTween->position(), exitAt) < 1e-3f)
                reachedAt = world.time() - start;
            return Back();
        },
        40));
    ASSERT_GE(reachedAt, 0) << "the car never reached its exit point";
    // The prize, the squish, the hop and the drive back to its place come first; the way out takes its time.
    EXPECT_GT(reachedAt, car->carLeaveDuration);
    // What remains after subtracting the way out is the way back, which must last at least twice
    // carLeaveDuration; the 0.1 s allows for frame rounding.
    EXPECT_GT(world.time() - start - reachedAt, 2 * car->carLeaveDuration - 0.1) << "the way back is slower";
    EXPECT_LT(glm::distance(car->carToTween->position(), PoliceKit::kCarAt), 1e-3f);
}

TEST_F(PoliceCarTest, PrisonersCountedMidTripStartNoSecondDeparture) {
    Build();
    Deliver(4);
    StepSeconds(world, 2.5);
    Deliver(2);  // late jumpers
    ASSERT_TRUE(RunTrip());
    // RunTrip stops at the first frame without a departure, so two more seconds are needed to show
    // that the six counted prisoners, more than the target of four, don't send the car off again.
    StepSeconds(world, 2);
    EXPECT_EQ(pile->moneyInStack, 120);
    EXPECT_FALSE(car->departing());
    EXPECT_EQ(car->currentAmount(), 0);
}

TEST_F(PoliceCarTest, ThePrizeIsSavedUnderThePilesKey) {
    Build();
    Deliver(4);
    StepSeconds(world, 0.8);  // the doors close, then the prize is paid at once
    // The default of -1 tells a key that was never written from a stored amount.
    EXPECT_EQ(store->GetInt(SavedKeys::MoneyPile("PolicePile"), -1), 120);

    // The next run starts its pile from the store.
    eng::World next;
    // A second world stands for the next run. Its pile has the same object name as the kit's,
    // matching the key checked above, and is read after one step so that it has had its start.
    MoneyPile* restored = nullptr;
    next.BuildScene([&](eng::World& w) {
        eng::Object& o = w.CreateObject("PolicePile");
        restored = &o.AddComponent<MoneyPile>();
    });
    next.Step();
    EXPECT_EQ(restored->moneyInStack, 120);
}

TEST_F(PoliceCarTest, EveryNewTargetIsDrawnFromTheWholeRange) {
    Build();
    // Shortens the drive so that twenty trips stay quick to simulate.
    car->carLeaveDuration = 0.2f;
    std::set<int> targets;
    for (int trip = 0; trip < 20; ++trip) {
        Deliver(car->targetAmount);
        ASSERT_TRUE(RunTrip()) << "trip " << trip;
        // Stored only after the trip, so the starting target of 4 counts only if it is really
        // drawn. With an even draw, the chance that twenty draws leave out one of the three values
        // is about 3 x (2/3)^20, under 0.1 %.
        targets.insert(car->targetAmount);
    }
    EXPECT_EQ(targets, (std::set<int>{3, 4, 5}));
}

TEST_F(PoliceCarTest, ACountWhileTheBodyIsTweenedUpdatesTheLabelWithoutAPunch) {
    Build();
    car->UpdateCount(1, true);
    world.Step();
    EXPECT_NE(car->carToTween->localScale(), eng::Vec3(1)) << "a free body is punched";
    // Lets the first punch run out, so that a scale of exactly 1 below can only mean that no
    // second punch began.
    StepSeconds(world, 0.5);
    // The two-second move outlasts the five frames stepped below, so the body is still being
    // tweened throughout the check.
    eng::Tween::LocalMoveY(*car->carToTween, 0.5f, 2.0f);
    car->UpdateCount(1, true);
    StepFrames(world, 5);
    EXPECT_EQ(car->carToTween->localScale(), eng::Vec3(1));
    EXPECT_EQ(car->amountText->text, "2/4");
}

// A police assistant sent home while prisoners still follow it comes back to hand them over once the car
// is back.
TEST_F(PoliceCarTest, AnAssistantSentHomeWithPrisonersIsSentBackWhenTheCarReturns) {
    StandInEscort* assistant = nullptr;
    Build([&](eng::World& w) { assistant = &kit.AddAssistant(w, {10, 0, -10}); });
    car->responsibleAI = eng::Ref<PrisonerEscort>(*assistant);
    car->targetAmount = 1;
    // Fixes the next target at 2, exactly the number of prisoners left after the first of three
    // fills the target of 1.
    car->randomRange = {2, 2};
    car->carLeaveDuration = 0.5f;
    // Adds nobody; it runs the counter code once with the target that was just set by hand.
    car->UpdateCount(0, false);
    for (int i = 0; i < 3; ++i) kit.Catch(world, assistant->home + eng::Vec3(0, 0, -1.0f - i), assistant);
    world.Step();
    ASSERT_EQ(assistant->EscortedCount(), 3);

    assistant->transform().SetPosition(PoliceKit::kPadSpot);  // walks onto the pad
    ASSERT_TRUE(StepUntil(
        world, [&] { return car->departing(); }, 20));
    EXPECT_EQ(assistant->EscortedCount(), 2);
    EXPECT_EQ(assistant->calls.back(), "GoToStartPosition");
    const int before = assistant->Count("GoToMyTrigger");

    ASSERT_TRUE(StepUntil(
        world, [&] { return Back(); }, 30));
    EXPECT_EQ(assistant->calls.back(), "GoTo") << "back to the hand-over point";
    EXPECT_EQ(assistant->actionPoints, 3) << "the return costs no action point";
    ASSERT_TRUE(StepUntil(
        world, [&] { return assistant->EscortedCount() == 0; }, 20));
    ASSERT_TRUE(StepUntil(
        world, [&] { return assistant->calls.back() == "GoToStartPosition"; }, 10));
    EXPECT_EQ(assistant->Count("GoToMyTrigger"), before);
    // Only the two handed over after the return count; the one from the first trip is no longer
    // included.
    EXPECT_EQ(pad->handedOverThisTrip(), 2);
}

}  // namespace
}  // namespace game::test
