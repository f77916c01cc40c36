// The police car's counter card, seen from wherever the player walks up to the car, stays whole on screen
// while the car is in sight; with the car well out of sight it is out of sight too, rather than pinned to
// the screen's edge over the lane.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "game/GameTestSupport.h"
#include "game/camera/ScreenKeeper.h"
#include "scenes/PoliceZoneScript.h"

namespace game::test {
namespace {

class ScreenKeeperTest : public GameTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScreenKeeperTest, ThePoliceCarsCounterCardStaysOnScreenWhileTheCarIsInSight) {
    world.screenSize = {540, 960};
    PoliceZoneScript script(world);
    ASSERT_TRUE(script.Start());
    const eng::Object& card = *script.policeCar->canvas;
    const float halfWidth = card.GetComponent<ScreenKeeper>()->halfWidth;
    script.player().SetPosition(script.PadSpot() + eng::Vec3(GetParam(), 0, 0));  // walked west of the pad
    script.StepSeconds(3);                                                        // the camera has followed
    const eng::Camera& camera = *eng::Camera::main();
    const eng::Vec3 right = camera.transform().rotation() * eng::Vec3(1, 0, 0);
    const float left = camera.WorldToScreenPoint(card.transform().position() - right * halfWidth).x;
    const float rightEdge = camera.WorldToScreenPoint(card.transform().position() + right * halfWidth).x;
    const float width = world.screenSize.x, cardWidth = rightEdge - left;
    // The car's west side, toward the player.
    const float car = camera.WorldToScreenPoint(script.policeCar->transform().position() - right * 0.9f).x;
    if (car < width) {
        EXPECT_GE(left, 0.0f);
        EXPECT_LE(rightEdge, width);
    } else if (car > width + 2 * cardWidth) {
        EXPECT_GT(left, width) << "the car is out of sight";
    } else {
        ADD_FAILURE() << "the car is just out of sight: pick a place either side";
    }
}

INSTANTIATE_TEST_SUITE_P(Approaches, ScreenKeeperTest, ::testing::Values(1.5f, 0.0f, -1.0f, -16.0f, -22.0f),
                         [](const auto& info) { return "West" + std::to_string(info.index); });

}  // namespace
}  // namespace game::test
