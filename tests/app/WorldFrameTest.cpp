// The game camera never sees past the world: wherever the player can go, even the far corners of the grass,
// no pixel of the picture is the empty sky the renderer clears to.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameSceneGlTest.h"
#include "scenes/PoliceZoneScript.h"

namespace app::test {
namespace {

class WorldFrameTest : public GameSceneGlTest, public ::testing::WithParamInterface<eng::Vec3> {
protected:
    game::test::PoliceZoneScript script{world};
};

TEST_P(WorldFrameTest, TheCameraSeesGroundAllTheWayToTheEdges) {
    ASSERT_TRUE(script.Start());
    script.player().SetPosition(GetParam() + eng::Vec3(0, script.player().position().y, 0));
    script.StepSeconds(3);  // the camera has followed
    eng::RenderFrame probe;
    const glm::ivec3 sky(glm::vec3(probe.clearColor) * 255.0f + 0.5f);
    const Image image = Capture();
    int void_ = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const glm::ivec3 c = image.At((static_cast<float>(x) + 0.5f) / static_cast<float>(image.width),
                                          (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height));
            if (std::abs(c.r - sky.r) <= 2 && std::abs(c.g - sky.g) <= 2 && std::abs(c.b - sky.b) <= 2)
                ++void_;
        }
    EXPECT_EQ(void_, 0) << "pixels of empty sky";
}

INSTANTIATE_TEST_SUITE_P(Corners, WorldFrameTest,
                         ::testing::Values(eng::Vec3(2, 0, 52), eng::Vec3(-26, 0, -33), eng::Vec3(38, 0, -33),
                                           eng::Vec3(38, 0, 52)));

}  // namespace
}  // namespace app::test
