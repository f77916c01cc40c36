// The player's figure never vanishes: standing behind the upgrade station, as the gameplay camera sees it,
// the parts the booth hides show as a silhouette, and where nothing hides it the figure is drawn as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "GameSceneGlTest.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerController.h"
#include "scenes/GameScene.h"
#include "scenes/Layout.h"
#include "scenes/SavedProgress.h"

namespace app::test {
namespace {

class SilhouetteTest : public GameSceneGlTest {
protected:
    void Start() {
        game::test::SaveRunPastTheTutorial({});
        world.BuildScene(scenes::BuildGameScene, "Game");
        world.Step();
    }
    eng::Transform& player() { return game::PlayerController::instance->transform(); }
    void StandAt(const eng::Vec3& at) {
        player().SetPosition({at.x, player().position().y, at.z});
        for (int i = 0; i < 60 * 3; ++i) world.Step();  // the camera has followed
    }
    // The pixel where the player's middle is drawn.
    glm::ivec3 Middle() {
        const glm::vec2 at = OnScreen(player().position() + eng::Vec3(0, 0.9f, 0));
        return Capture().At(at.x, at.y);
    }
    void Figure(bool shown) { player().object().Find("Model")->SetActive(shown); }
    void Silhouettes(bool on) {
        std::vector<eng::MeshRenderer*> parts;
        player().object().Find("Model")->GetComponentsInChildren(parts);
        for (eng::MeshRenderer* part : parts) part->silhouette = on;
    }
    static int Difference(const glm::ivec3& a, const glm::ivec3& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(SilhouetteTest, BehindTheUpgradeStationTheFigureShowsThroughIt) {
    Start();
    StandAt(scenes::layout::kUpgradeStation + eng::Vec3(0, 0, 1.9f));
    const glm::ivec3 with = Middle();
    Figure(false);
    const glm::ivec3 without = Middle();
    EXPECT_GT(Difference(with, without), 120)
        << "the booth hides the figure: " << with.r << " " << with.g << " " << with.b;
}

TEST_F(SilhouetteTest, InTheOpenTheFigureIsDrawnAsItIs) {
    Start();
    StandAt(scenes::layout::kUpgradeStation + eng::Vec3(0, 0, -4.5f));
    const glm::ivec3 with = Middle();
    Silhouettes(false);
    EXPECT_EQ(Difference(with, Middle()), 0) << "a silhouette over the visible figure";
    Figure(false);
    EXPECT_GT(Difference(with, Middle()), 120) << "the figure is there";
}

}  // namespace
}  // namespace app::test
