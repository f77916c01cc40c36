// Pictures of the police zone at work in the game scene, for a person to look at: with CHECKPOINT_SHOTS set
// to a folder, the scripted No decision saves a frame at each moment (the search, the boxes flying into
// their crates, the boxes in the hands, the prisoners' chained file, the hand-over, the police car leaving).
// Without it the test is skipped.
#include <gtest/gtest.h>

#include <string>

#include "SceneShotsTest.h"
#include "scenes/PoliceZoneScript.h"

namespace app::test {
namespace {

class PoliceZoneShotsTest : public SceneShotsTest {
protected:
    game::test::PoliceZoneScript script{world};
};

TEST_F(PoliceZoneShotsTest, TheNoDecisionFromSearchToThePoliceCarLeaving) {
    ASSERT_TRUE(script.Start());
    ASSERT_TRUE(script.RejectNextCar());
    ASSERT_TRUE(script.WalkTo(script.RingSpot()));
    script.StepSeconds(0.7);
    Shot("police-1-search");
    ASSERT_TRUE(script.StepUntil([&] { return !script.ZoneShown(); }, 2));
    script.StepSeconds(0.75);
    Shot("police-2-boxes");
    script.StepSeconds(1.0);
    ASSERT_TRUE(script.WalkTo(script.collector().position() + eng::Vec3(0, 0, -0.6f)));
    script.StepSeconds(1.2);
    Shot("police-3-hands");

    // Two terrorist vans make a file of four.
    script.Terrorists(true);
    for (int car = 0; car < 8 && script.playerLine().childCount() < 4;
         ++car) {  // cars made earlier are smugglers
        ASSERT_TRUE(script.RejectNextCar());
        ASSERT_TRUE(script.Search());
        script.StepSeconds(1.5);
    }
    ASSERT_EQ(script.playerLine().childCount(), 4);
    script.Terrorists(false);
    const eng::Vec3 start = script.player().position();
    const eng::Vec3 pad = script.PadSpot();
    ASSERT_TRUE(script.WalkTo(start + (pad - start) * 0.6f, 4.0f));
    Shot("police-4-file");
    ASSERT_TRUE(script.WalkTo(pad, 4.0f));
    script.StepSeconds(4.5);
    Shot("police-5-handover");
    ASSERT_TRUE(script.StepUntil([&] { return script.policeCar->departing(); }, 20));
    script.StepSeconds(2.6);
    Shot("police-6-leaving");
    script.StepSeconds(1.5);
    Shot("police-7-driving-off");
}

}  // namespace
}  // namespace app::test
