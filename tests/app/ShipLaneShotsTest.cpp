// Pictures of the ship lane at work in the game scene, for a person to look at: with CHECKPOINT_SHOTS set to
// a folder, the scripted rejection saves a frame at each moment (the x-ray sweeping over the containers, the
// capture ring filling aboard, the contraband flying into the hands, the ship sailing out). Without it the
// test is skipped.
#include <gtest/gtest.h>

#include "SceneShotsTest.h"
#include "scenes/ShipLaneScript.h"

namespace app::test {
namespace {

class ShipLaneShotsTest : public SceneShotsTest {
protected:
    game::test::ShipLaneScript script{world};
};

TEST_F(ShipLaneShotsTest, TheNoDecisionFromTheXrayToTheShipSailingOut) {
    ASSERT_TRUE(script.Start(2));
    ASSERT_TRUE(script.StepUntil(
        [&] { return script.lane->scannerTriggerPoint->activeSelf() && script.AtBerth(); }, 60));
    ASSERT_TRUE(script.walker.WalkTo(script.lane->scannerTriggerPoint->transform().position(), 0.25f));
    ASSERT_TRUE(script.StepUntil([&] { return script.lane->onHold; }, 5));
    script.StepSeconds(0.6);
    Shot("ship-1-xray");
    game::Ship& ship = *script.AtBerth();
    script.StepSeconds(1.0);
    Shot("ship-2-decision");
    script.lane->buttonNo->onClick.Invoke();
    script.StepSeconds(1.2);
    ASSERT_TRUE(script.walker.WalkTo(script.DoorOutside(ship) + eng::Vec3(1.0f, 0, 0)));
    script.StepSeconds(1.0);
    Shot("ship-door");
    ASSERT_TRUE(script.Board(ship));
    game::Konteineri& first = *ship.containersList[0];
    ASSERT_TRUE(script.walker.WalkTo(script.CaptureSpot(first), 0.25f));
    script.StepSeconds(first.captureTime * 0.6);
    Shot("ship-3-capture");
    script.StepSeconds(first.captureTime * 0.4 + 0.45);
    Shot("ship-4-contraband");
    ASSERT_TRUE(script.Capture(*ship.containersList[1]));
    script.StepSeconds(1.0);
    Shot("ship-5-hands");
    eng::Ref<game::Ship> shipRef(ship);
    ASSERT_TRUE(script.Ashore(ship));
    script.StepSeconds(3.2);
    Shot("ship-6-paying");
}

}  // namespace
}  // namespace app::test
