// Pictures of the player's figure against what stands around it, from the gameplay camera, for a person to
// look at: with CHECKPOINT_SHOTS set to a folder, the scan pad filling while the body covers its ring from
// the south, and the figure behind the upgrade station and the scanner's
// gantry, with its silhouette and without, the player stopped by the barrier's boom and walking round a car
// in line. Without it the test is skipped.
#include <algorithm>
#include <string>
#include <vector>

#include "SceneShotsTest.h"
#include "engine/render/MeshRenderer.h"
#include "game/customs/SchlagAnimations.h"
#include "game/player/WalkRound.h"
#include "scenes/JoystickWalker.h"
#include "scenes/Layout.h"
#include "scenes/PoliceZoneScript.h"
#include "scenes/SavedProgress.h"

namespace app::test {
namespace {

class BodyShotsTest : public SceneShotsTest {
protected:
    game::test::PoliceZoneScript script{world};
};

TEST_F(BodyShotsTest, TheBodyCoveringThePadsRingFillsIt) {
    ASSERT_TRUE(script.Start());
    game::Customs& lane = *script.lane;
    ASSERT_TRUE(script.StepUntil([&] { return lane.scannerTriggerPoint->activeSelf() && !lane.onHold; }, 60));
    const eng::Vec3 pad = lane.scannerTriggerPoint->transform().position();
    ASSERT_TRUE(script.WalkTo(pad + eng::Vec3(0, 0, -3.5f)));
    game::test::JoystickWalker walker(world);
    ASSERT_TRUE(walker.WalkTo(pad + eng::Vec3(0, 0, -1.6f), 0.08f));
    script.StepSeconds(0.6);
    Shot("pad-body-on-ring");
}

TEST_F(BodyShotsTest, TheFigureBehindABoothAndTheGantry) {
    game::test::SaveRunPastTheTutorial({});
    ASSERT_TRUE(script.Start());
    std::vector<eng::MeshRenderer*> parts;
    script.player().object().Find("Model")->GetComponentsInChildren(parts);
    const struct {
        const char* name;
        eng::Vec3 at;
    } spots[] = {{"booth", scenes::layout::kUpgradeStation + eng::Vec3(0.6f, 0, 1.9f)},
                 {"gantry", {scenes::layout::kCarLane1X - 1.4f, 0, 5.6f}}};
    for (const auto& spot : spots) {
        ASSERT_TRUE(script.WalkTo(spot.at, 8.0f));
        script.StepSeconds(2.0);
        for (bool on : {false, true}) {
            for (eng::MeshRenderer* part : parts) part->silhouette = on;
            Shot(std::string(on ? "after" : "before") + "-silhouette-" + spot.name);
        }
    }
}

// Walked north across the road at the barrier while its boom is down, the player stops at the boom.
TEST_F(BodyShotsTest, TheBoomDownStopsThePlayer) {
    ASSERT_TRUE(script.Start());
    game::Customs& lane = *script.lane;
    const eng::Transform& stick = *lane.schlagAnimations->stick;
    ASSERT_TRUE(script.StepUntil([&] { return stick.up().x > 0.95f; }, 30)) << "the boom is down";
    const eng::Vec3 boom(lane.transform().position().x + 0.6f, 0, lane.schlagAnimations->stick->position().z);
    ASSERT_TRUE(script.WalkTo(boom + eng::Vec3(0, 0, -2.5f)));
    game::test::JoystickWalker walker(world);
    walker.WalkTo(boom + eng::Vec3(0, 0, 2.5f), 0.3f, 2.0);
    script.StepSeconds(0.5);
    Shot("after-boom-down");
}

// Walked east at the side of the second car in line, the player goes round its nearer end instead of into it.
TEST_F(BodyShotsTest, ThePlayerWalksRoundACarInLine) {
    ASSERT_TRUE(script.Start());
    game::Customs& lane = *script.lane;
    ASSERT_TRUE(script.StepUntil([&] { return lane.currentNumber >= 4; }, 30));
    script.StepSeconds(3);
    std::vector<game::WalkRound*> cars = world.FindObjectsOfType<game::WalkRound>();
    ASSERT_GE(cars.size(), 2u);
    std::sort(cars.begin(), cars.end(), [](const game::WalkRound* a, const game::WalkRound* b) {
        return a->transform().position().z > b->transform().position().z;
    });
    const eng::Vec3 car = cars[1]->transform().position();
    script.player().SetPosition({car.x - 2.2f, 0.2f, car.z + 0.3f});
    script.StepSeconds(1.5);  // the camera has followed
    game::test::JoystickWalker walker(world);
    walker.Stick(1, 0);
    script.StepSeconds(0.7);
    Shot("after-car-walk-round");
    walker.Stick(0, 0);
}

}  // namespace
}  // namespace app::test
