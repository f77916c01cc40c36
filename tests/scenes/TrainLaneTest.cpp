// The train lane in the game scene: a train is scanned from the platform, rejected and boarded, its bad
// passengers are caught and led to the police car, and the lane carries on with the next train.
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/police/PoliceCar.h"
#include "game/police/Prisoner.h"
#include "scenes/JoystickWalker.h"
#include "scenes/TrainLaneScript.h"

namespace game::test {
namespace {

class TrainLaneTest : public GameTest {
protected:
    TrainLaneScript script{world};
};

TEST_F(TrainLaneTest, ARejectedTrainIsBoardedItsBadPassengersCaughtAndHandedToThePoliceCar) {
    ASSERT_TRUE(script.Open({true, false, true, false}));
    ASSERT_TRUE(script.ScanTrain());
    Customs& lane = *script.trainLane;
    const int countAtStart = lane.currentNumber;
    EXPECT_EQ(countAtStart, 1);
    eng::Ref<Train> train = script.train;
    EXPECT_EQ(train->trainStatus, TrainStatus::Bad);
    script.StepSeconds(2);  // the x-ray has exposed every passenger
    ASSERT_TRUE(script.Reject());
    std::vector<Passenger*> bad;
    for (auto& p : script.wagon().passengers)
        if (p && p->passengerType == PassengerType::Bad) bad.push_back(p.get());
    ASSERT_EQ(bad.size(), 2u);
    for (Passenger* p : bad) EXPECT_TRUE(p->indicator->activeSelf());

    ASSERT_TRUE(script.Board());
    EXPECT_EQ(script.wagon().wagonCam->priority(), 10) << "the inside view while aboard";
    for (Passenger* p : bad) ASSERT_TRUE(script.Catch(*p));
    script.StepSeconds(0.2);
    EXPECT_EQ(script.playerLine().childCount(), 2);
    ASSERT_TRUE(script.StepOut());
    script.StepSeconds(0.2);
    EXPECT_EQ(script.wagon().wagonCam->priority(), 0);
    EXPECT_TRUE(train->departing()) << "nobody bad is left aboard";

    const int lanePile = lane.moneyPile->moneyInStack;
    ASSERT_TRUE(script.OpenBarrier());
    ASSERT_TRUE(script.StepUntil([&] { return !train; }, 8));
    EXPECT_EQ(lane.moneyPile->moneyInStack, lanePile) << "a train the player searched pays nothing";

    // Both prisoners followed the player down the platform and round to the police car.
    for (int i = 0; i < script.playerLine().childCount(); ++i) {
        const Prisoner& p = *script.playerLine().GetChild(i)->object().GetComponent<Prisoner>();
        EXPECT_LT(glm::distance(p.transform().position(), script.player().position()), 8.0f) << i;
    }
    ASSERT_TRUE(script.LeadToPoliceCar());
    ASSERT_TRUE(script.StepUntil([&] { return script.playerLine().childCount() == 0; }, 15));
    EXPECT_TRUE(script.StepUntil([&] { return script.policeCar->currentAmount() >= 2; }, 10));

    // The lane carries on: the next train comes in and the count is where it started.
    ASSERT_TRUE(script.StepUntil(
        [&] { return script.TrainAtPlatform() && script.TrainAtPlatform() != train.get(); }, 40));
    script.StepSeconds(0.1);
    EXPECT_EQ(lane.currentNumber, countAtStart);
    EXPECT_FALSE(lane.broken);
}

TEST_F(TrainLaneTest, WalkingWithTheStickTheEntranceKeepsThePlayerOutUntilTheDoorsOpenThenLetsItAboard) {
    ASSERT_TRUE(script.Open({false, true, false, false}));
    ASSERT_TRUE(script.ScanTrain());
    JoystickWalker stick(world);
    const eng::Vec3 aisle = script.Doorway(0.9f);
    ASSERT_TRUE(stick.WalkTo(script.Doorway(-0.9f)));
    EXPECT_FALSE(stick.WalkTo(aisle, 0.3f, 2)) << "the closed doorway is solid";
    EXPECT_LT(stick.position().x, script.train->enterCollider->transform().position().x);
    EXPECT_EQ(script.wagon().wagonCam->priority(), 0);

    script.StepSeconds(1.5);
    ASSERT_TRUE(script.Reject());
    ASSERT_TRUE(stick.WalkTo(aisle)) << "through the open doors onto the wagon's floor";
    script.StepSeconds(0.2);
    EXPECT_EQ(script.wagon().wagonCam->priority(), 10);
    Passenger& bad = *script.wagon().passengers[1];
    eng::Ref<Passenger> ref(bad);
    ASSERT_TRUE(stick.WalkTo({aisle.x, 0, script.AisleAt(bad).z}));
    ASSERT_TRUE(script.StepUntil([&] { return !ref; }, 3)) << "caught where the stick brought the player";
    // The walls hold the player in the wagon: walking east ends at the seats.
    EXPECT_FALSE(stick.WalkTo(aisle + eng::Vec3(3, 0, 0), 0.3f, 2));
    EXPECT_LT(stick.position().x, script.train->transform().position().x + 1.3f);
}

}  // namespace
}  // namespace game::test
