// The police car's counter card, seen from wherever the player walks up to the car, stays whole on screen.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "game/GameTestSupport.h"
#include "game/camera/ScreenKeeper.h"
#include "scenes/PoliceZoneScript.h"

namespace game::test {
namespace {

class ScreenKeeperTest : public GameTest, public ::testing::WithParamInterface<eng::Vec3> {};

TEST_P(ScreenKeeperTest, ThePoliceCarsCounterCardStaysOnScreen) {
    world.screenSize = {540, 960};
    PoliceZoneScript script(world);
    ASSERT_TRUE(script.Start());
    const eng::Object& card = *script.policeCar->canvas;
    const float halfWidth = card.GetComponent<ScreenKeeper>()->halfWidth;
    script.player().SetPosition(script.PadSpot() + GetParam());
    script.StepSeconds(3);  // the camera has followed
    const eng::Camera& camera = *eng::Camera::main();
    const eng::Vec3 right = camera.transform().rotation() * eng::Vec3(1, 0, 0);
    const float left = camera.WorldToScreenPoint(card.transform().position() - right * halfWidth).x;
    const float rightEdge = camera.WorldToScreenPoint(card.transform().position() + right * halfWidth).x;
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(rightEdge, world.screenSize.x);
}

INSTANTIATE_TEST_SUITE_P(Approaches, ScreenKeeperTest,
                         ::testing::Values(eng::Vec3(0), eng::Vec3(-4, 0, 0), eng::Vec3(-7, 0, 2)));

}  // namespace
}  // namespace game::test
