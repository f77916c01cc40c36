// Pictures of what a new player meets first, for a person to look at: with CHECKPOINT_SHOTS set to a folder,
// the scan pad waiting beside the first car, the full queue, and a smuggler's scan from the close-up and the
// gameplay camera, and the scan of a terrorist's shielded van. Without it the test is skipped.
#include <string>

#include "SceneShotsTest.h"
#include "scenes/PoliceZoneScript.h"

namespace app::test {
namespace {

class NewPlayerShotsTest : public SceneShotsTest {
protected:
    game::test::PoliceZoneScript script{world};
};

TEST_F(NewPlayerShotsTest, PadQueueAndScan) {
    ASSERT_TRUE(script.Start());
    game::Customs& lane = *script.lane;
    ASSERT_TRUE(script.StepUntil([&] { return lane.currentNumber >= lane.maxCar; }, 60));
    const eng::Vec3 pad = lane.scannerTriggerPoint->transform().position();
    ASSERT_TRUE(script.WalkTo(pad + eng::Vec3(-2.0f, 0, -1.0f)));
    script.StepSeconds(1.5);
    Shot("new-player-pad");
    ASSERT_TRUE(script.WalkTo(pad + eng::Vec3(-1.5f, 0, -7.0f)));
    script.StepSeconds(1.5);
    Shot("new-player-queue");

    ASSERT_TRUE(script.ScanNextCar());
    script.StepSeconds(2.2);
    Shot("new-player-scan-closeup");
    lane.customsCamera->SetPriority(0);
    script.StepSeconds(2.2);
    Shot("new-player-scan-gameplay");
}

TEST_F(NewPlayerShotsTest, TheShieldedVansScan) {
    ASSERT_TRUE(script.Start());
    script.Terrorists(true);
    ASSERT_TRUE(script.ScanNextCar());
    script.StepSeconds(2.2);
    Shot("new-player-scan-van");
}

TEST_F(NewPlayerShotsTest, TheFrameOfTheWorld) {
    ASSERT_TRUE(script.Start());
    const eng::Vec3 spots[] = {{2, 0, 52}, {38, 0, -33}};
    for (int i = 0; i < 2; ++i) {
        script.player().SetPosition(spots[i] + eng::Vec3(0, script.player().position().y, 0));
        script.StepSeconds(3);
        Shot("new-player-frame-" + std::to_string(i));
    }
}

}  // namespace
}  // namespace app::test
