// Every place where the player captures aboard a vessel can be reached with the joystick: through the door
// of the ship's rail to each container's ring, and through the wagon's doorway to each seat. A spot out of
// reach would hold its lane for good.
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "scenes/JoystickWalker.h"
#include "scenes/ShipLaneScript.h"
#include "scenes/TrainLaneScript.h"

namespace game::test {
namespace {

class VesselReachTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(VesselReachTest, EachContainerRingOfAShipIsReachedThroughTheDoor) {
    ShipLaneScript script(world);
    ASSERT_TRUE(script.Start(4));
    Ship* ship = script.Scan();
    ASSERT_NE(ship, nullptr);
    script.lane->buttonNo->onClick.Invoke();
    script.StepSeconds(1.2);
    ASSERT_TRUE(script.Board(*ship));
    Konteineri& container = *ship->containersList[static_cast<std::size_t>(GetParam())];
    ASSERT_TRUE(container.triggerIcon->activeSelf()) << "marked";
    EXPECT_TRUE(script.Capture(container)) << "searched where its ring is drawn";
}

TEST_P(VesselReachTest, EachSeatOfATrainIsReachedThroughTheDoorway) {
    TrainLaneScript script(world);
    std::vector<bool> bad(4, false);
    bad[static_cast<std::size_t>(GetParam())] = true;
    ASSERT_TRUE(script.Open(bad));
    ASSERT_TRUE(script.ScanTrain());
    script.StepSeconds(2);  // the x-ray has exposed every passenger
    ASSERT_TRUE(script.Reject());
    JoystickWalker stick(world);
    const eng::Vec3 aisle = script.Doorway(0.9f);
    ASSERT_TRUE(stick.WalkTo(script.Doorway(-0.9f)));
    ASSERT_TRUE(stick.WalkTo(aisle));
    Passenger& passenger = *script.wagon().passengers[static_cast<std::size_t>(GetParam())];
    eng::Ref<Passenger> ref(passenger);
    ASSERT_TRUE(stick.WalkTo({aisle.x, 0, script.AisleAt(passenger).z}));
    EXPECT_TRUE(script.StepUntil([&] { return !ref; }, 4)) << "caught in front of its seat";
}

INSTANTIATE_TEST_SUITE_P(Places, VesselReachTest, ::testing::Range(0, 4));

}  // namespace
}  // namespace game::test
