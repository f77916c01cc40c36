#include <glm/geometric.hpp>
#include <ostream>

#include "game/camera/CameraLooker.h"
#include "game/camera/CameraTestScene.h"

namespace game::test {
namespace {

using eng::test::ExpectNear;

// After the player steps 6 m along x, one frame of the code follow moves the camera a fraction
// f = followSpeed x dt (at most 1) of the way; onlyHorizontal keeps only the local x under the holder.
struct FollowCase {
    const char* name;
    bool followWithcode;
    bool onlyHorizontal;
    float followSpeed;
    eng::Vec3 atStart;   // after the first frame
    eng::Vec3 expected;  // the camera's world position after the step (holder at the origin)
    friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
};

class FollowTest : public CameraScene, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, OneFrameOfTheFollow) {
    const FollowCase& c = GetParam();
    Build([&](eng::World&) {
        follow->followWithcode = c.followWithcode;
        follow->onlyHorizontal = c.onlyHorizontal;
        follow->followSpeed = c.followSpeed;
    });
    world.Step();
    ExpectNear(gameplay->transform().position(), c.atStart);
    player->transform().SetPosition({6, 0, 0});
    world.Step();
    ExpectNear(gameplay->transform().position(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Follow, FollowTest,
    ::testing::Values(FollowCase{"Off", false, false, 30.0f, {0, 10, -8}, {0, 10, -8}},
                      FollowCase{"HalfWay", true, false, 30.0f, {0, 10, -8}, {3, 10, -8}},  // 30 x 1/60
                      FollowCase{"Clamped", true, false, 600.0f, {0, 10, -8}, {6, 10, -8}},
                      FollowCase{"OnlyHorizontal", true, true, 30.0f, {0, 0, 0}, {3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A billboard faces whichever main set-up is live, wherever that camera is.
TEST_F(CameraScene, LookerFacesTheLiveSetUpsCamera) {
    CameraLooker* looker = nullptr;
    Build([&](eng::World& w) {
        auto& sign = w.CreateObject("Sign");
        sign.transform().SetPosition({2, 1, 3});
        looker = &sign.AddComponent<CameraLooker>();
    });
    auto facing = [&](const eng::VirtualCamera& cam) {
        const eng::Vec3 to = glm::normalize(cam.transform().position() - looker->transform().position());
        return glm::dot(looker->transform().forward(), to);
    };
    world.Step();
    EXPECT_NEAR(facing(*gameplay), 1.0f, 1e-4f);
    follow->SetTargetChar(controller->mainCameraHelpersList[1]);
    world.Step();
    EXPECT_NEAR(facing(*gameplay2), 1.0f, 1e-4f);

    // Switched off, it keeps its facing when it moves.
    const eng::Vec3 before = looker->transform().forward();
    looker->look = false;
    looker->transform().SetPosition({-5, 0, 0});
    world.Step();
    ExpectNear(looker->transform().forward(), before);
}

}  // namespace
}  // namespace game::test
