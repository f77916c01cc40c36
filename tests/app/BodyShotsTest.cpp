// Pictures of the player's figure against what stands around it, from the gameplay camera, for a person to
// look at: with CHECKPOINT_SHOTS set to a folder, the scan pad filling while the body covers its ring from
// the south, and the figure behind the upgrade station and the scanner's
// gantry, with its silhouette and without, and the player stopped by the barrier's boom. Without it the test
// is skipped.
#include <string>
#include <vector>

#include "SceneShotsTest.h"
#include "engine/render/MeshRenderer.h"
#include "game/customs/SchlagAnimations.h"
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

}  // namespace
}  // namespace app::test
