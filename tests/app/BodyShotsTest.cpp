// Pictures of the player's figure against what stands around it, from the gameplay camera, for a person to
// look at: with CHECKPOINT_SHOTS set to a folder, the figure behind the upgrade station and the scanner's
// gantry, with its silhouette and without. Without it the test is skipped.
#include <string>
#include <vector>

#include "SceneShotsTest.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/Layout.h"
#include "scenes/PoliceZoneScript.h"
#include "scenes/SavedProgress.h"

namespace app::test {
namespace {

class BodyShotsTest : public SceneShotsTest {
protected:
    game::test::PoliceZoneScript script{world};
};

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

}  // namespace
}  // namespace app::test
