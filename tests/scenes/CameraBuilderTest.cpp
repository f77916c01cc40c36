#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/GameTestSupport.h"
#include "game/camera/VirtualCameraController.h"
#include "game/core/GameManager.h"
#include "scenes/GameScene.h"

namespace scenes {
namespace {

using game::test::GameTest;

class CameraBuilderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterScenes(world);
    }
};

// The program starts in the splash scene and is in the game scene a real second later, seen through the
// gameplay camera over the player.
TEST_F(CameraBuilderTest, TheSplashLeadsToTheGameSeenFromAboveThePlayer) {
    world.LoadSceneNow(kSplashSceneIndex);
    while (world.activeSceneIndex() == kSplashSceneIndex && world.realTime() < 3) world.Step();
    ASSERT_EQ(world.activeSceneIndex(), kGameSceneIndex);
    world.Step();

    auto* brain = eng::CameraBrain::main();
    ASSERT_NE(brain, nullptr);
    ASSERT_TRUE(game::VirtualCameraController::instance);
    const eng::VirtualCamera* live = brain->liveCamera();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live, game::VirtualCameraController::instance->activeCameraHelper().virtualCam.get());
    eng::Object* player = world.FindObject("Player");
    ASSERT_NE(player, nullptr);
    const eng::Vec3 screen = eng::Camera::main()->WorldToScreenPoint(player->transform().position());
    EXPECT_NEAR(screen.x, world.screenSize.x / 2, 2.0f);
    EXPECT_NEAR(screen.y, world.screenSize.y / 2, world.screenSize.y * 0.1f);
    const float pitch = glm::degrees(std::asin(-eng::Camera::main()->transform().forward().y));
    EXPECT_NEAR(pitch, 50.0f, 5.0f);
}

// Every transition the game asks for has a slot whose own camera takes the view, and each hands it back.
TEST_F(CameraBuilderTest, EveryRequestedTransitionNameHasASlotWithItsOwnCamera) {
    world.LoadSceneNow(kGameSceneIndex);
    world.Step();
    auto& transitions = game::GameManager::instance->transitionManager;
    for (const char* name : {"TrainCamera", "SeaTollCamera", "Tired Assistant", "Donut Shop", "Police Car",
                             "Assistant Show", "CEO_Camera", "CEO_TrainCamera", "Transition Name"}) {
        SCOPED_TRACE(name);
        game::test::LogCapture log;
        ASSERT_EQ(transitions.DoTransition(name), 0.0f);
        for (int i = 0; i < 60 * 3; ++i) world.Step();  // delay, blend in, part of the hold
        const eng::VirtualCamera* live = eng::CameraBrain::main()->liveCamera();
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->gameObject().name(), name);
        EXPECT_EQ(live->priority(), 50);
        EXPECT_TRUE(log.errors.empty());
        for (int i = 0; i < 60 * 6; ++i) world.Step();
        EXPECT_FALSE(transitions.active);
    }
}

}  // namespace
}  // namespace scenes
