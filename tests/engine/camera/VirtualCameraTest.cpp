/*
 * Checks how a single virtual camera places and turns itself: following a target at an offset,
 * following with damping, looking at a target, and losing its target. SetUp makes the camera live
 * and steps once. The tests then move the target, step the world and read the camera's transform,
 * in one place also the brain's output.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/EngineTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace eng::test {
namespace {

// A live virtual camera at (0, 5, -10) and a target at the origin that the test moves.
class FollowScene : public ::testing::Test {
protected:
    void SetUp() override {
        world.BuildScene([&](World& w) {
            Object& main = w.CreateObject("Main Camera");
            main.AddComponent<Camera>();
            brain = &main.AddComponent<CameraBrain>();
            target = &w.CreateObject("player").transform();
            Object& o = w.CreateObject("cam");
            o.transform().SetPosition(Vec3(0, 5, -10));
            cam = &o.AddComponent<VirtualCamera>();
            cam->SetPriority(1);
        });
        world.Step();
    }
    World world;
    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
    VirtualCamera* cam = nullptr;
};

TEST_F(FollowScene, FollowKeepsTheOffset) {
    struct Case {
        const char* name;
        // Empty means that the offset is worked out from where camera and target stand when the
        // follow is first used.
        std::optional<Vec3> authored;
        Vec3 offset;
    };
    const Case cases[] = {
        {"offset taken when the follow is first used", std::nullopt, Vec3(0, 5, -10)},
        {"authored offset", Vec3(0, 2, -3), Vec3(0, 2, -3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Camera and target go back to their starting places before the follow is set, since an
        // offset that is not authored comes from them: (0, 5, -10) minus the origin.
        cam->transform().SetPosition(Vec3(0, 5, -10));
        target->SetPosition(Vec3(0));
        cam->followOffset = c.authored;
        cam->follow = *target;
        world.Step();
        // With the target still at the origin the camera's position equals the offset, so the
        // authored case has already moved it from (0, 5, -10) to (0, 2, -3).
        ExpectNear(cam->transform().position(), c.offset);
        for (const Vec3 p : {Vec3(3, 0, 4), Vec3(-7, 1, 2)}) {
            target->SetPosition(p);
            world.Step();
            ExpectNear(cam->transform().position(), p + c.offset);
            ExpectNear(brain->output().position, p + c.offset);  // the view follows in the same frame
        }
        // Ends the follow, so the next case begins a new one with its own offset.
        cam->follow = nullptr;
    }
}

TEST_F(FollowScene, DampedFollowLagsThenArrives) {
    cam->damping = 0.5f;
    cam->follow = *target;
    // Takes the offset while the target is still at the origin. Without this step it would be
    // measured from (10, 0, 0) and there would be no gap to close.
    world.Step();
    target->SetPosition(Vec3(10, 0, 0));
    world.Step();
    const float x = cam->transform().position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 2.0f);
    // 30 frames in all are the 0.5 s of damping, which leaves 1% of the 10 units, or 0.1, so x is
    // 9.9. The first frame alone covers about 1.4. After 90 frames the rest is about 0.00001.
    StepFrames(world, 29);  // the damping time: 1% of the gap is left
    EXPECT_NEAR(cam->transform().position().x, 9.9f, 0.01f);
    StepFrames(world, 60);
    ExpectNear(cam->transform().position(), Vec3(10, 5, -10), 1e-3f);
}

TEST_F(FollowScene, LookAtAimsAtTheTargetAsItMoves) {
    cam->lookAt = *target;
    for (const Vec3 p : {Vec3(0), Vec3(4, 0, 0), Vec3(-3, 2, 8)}) {
        target->SetPosition(p);
        world.Step();
        // The direction runs from the camera to the target. For the target at the origin it is (0,
        // -5, 10) before normalizing.
        ExpectNear(cam->transform().forward(), glm::normalize(p - cam->transform().position()));
    }
}

TEST_F(FollowScene, ADestroyedTargetLeavesTheCameraWhereItIs) {
    cam->follow = *target;
    cam->lookAt = *target;
    target->SetPosition(Vec3(1, 0, 0));
    world.Step();
    const Vec3 at = cam->transform().position();
    // The camera's references must notice that their target is gone: follow then tests false and
    // the last position, (1, 5, -10), is kept. The test's own target pointer is not used after
    // this.
    world.Destroy(target->object());
    StepFrames(world, 3);
    EXPECT_FALSE(cam->follow);
    ExpectNear(cam->transform().position(), at);
}

}  // namespace
}  // namespace eng::test
