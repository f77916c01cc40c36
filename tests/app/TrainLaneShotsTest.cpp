// Pictures of the train lane at work in the game scene, for a person to look at: with CHECKPOINT_SHOTS set
// to a folder, the scripted search of a rejected train saves a frame at each moment (the wagon x-rayed under
// the arch, the doors open on the marked passengers, the player catching one inside, the prisoners led off
// the platform). Without it the test is skipped.
#include <gtest/gtest.h>

#include "SceneShotsTest.h"
#include "scenes/TrainLaneScript.h"

namespace app::test {
namespace {

class TrainLaneShotsTest : public SceneShotsTest {
protected:
    game::test::TrainLaneScript script{world};
};

TEST_F(TrainLaneShotsTest, ARejectedTrainFromTheScanToThePrisonersLeavingThePlatform) {
    ASSERT_TRUE(script.Open({false, true, false, true}));
    ASSERT_TRUE(script.ScanTrain());
    script.StepSeconds(2.2);  // every bag lit
    Shot("train-1-xray");
    ASSERT_TRUE(script.Reject());
    script.StepSeconds(0.5);
    Shot("train-2-doors");
    ASSERT_TRUE(script.Board());
    std::vector<game::Passenger*> bad;
    for (auto& p : script.wagon().passengers)
        if (p && p->passengerType == game::PassengerType::Bad) bad.push_back(p.get());
    ASSERT_EQ(bad.size(), 2u);
    ASSERT_TRUE(script.Catch(*bad[0]));
    eng::Ref<game::Passenger> second(*bad[1]);
    const eng::Vec3 aisle = script.AisleAt(*second);
    ASSERT_TRUE(script.WalkTo({script.Doorway(0.9f).x, 0, aisle.z}, 3.0f));
    script.StepSeconds(1.0);
    Shot("train-3-catching");
    ASSERT_TRUE(script.StepUntil([&] { return !second; }, 3));
    ASSERT_TRUE(script.StepOut());
    ASSERT_TRUE(script.WalkTo({scenes::layout::kPlatformX, 0, -4.0f}, 4.0f));
    script.StepSeconds(0.8);
    Shot("train-4-prisoners");
}

}  // namespace
}  // namespace app::test
