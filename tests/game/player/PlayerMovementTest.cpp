#include <cmath>

#include "game/player/PlayerTestScene.h"

namespace game::test {
namespace {

class PlayerMovementTest : public PlayerScene {};

TEST_F(PlayerMovementTest, WalksTheStickDirectionSeenFromTheCameraAtTheTunedSpeed) {
    struct Case {
        const char* name;
        float h, v;
        float cameraPitch;    // degrees down toward the ground
        eng::Vec3 direction;  // the walking direction before the speed
        float animSpeed;
    };
    const float half = std::cos(glm::radians(60.0f));
    const Case cases[] = {
        {"right", 1, 0, 0, {1, 0, 0}, 1},
        {"forward", 0, 1, 0, {0, 0, 1}, 1},
        {"diagonal walks sqrt(2) faster", 1, 1, 0, {1, 0, 1}, 2},
        {"back and left", -0.5f, -0.5f, 0, {-0.5f, 0, -0.5f}, 1},
        {"a camera looking down shortens forward", 0, 1, 60, {0, 0, half}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World fresh;
        Build(fresh);
        gm->movementManager.playerMoveSpeed = 4.0f;
        camera->transform().SetEulerAngles({c.cameraPitch, 0, 0});
        fresh.Step();  // settle on the ground
        const eng::Vec3 start = position();
        Stick(c.h, c.v);
        const int frames = 30;
        StepFrames(fresh, frames);
        const eng::Vec3 moved = position() - start;
        // The first frame's input phase already sees the stick: every frame walks.
        const eng::Vec3 expected = c.direction * (4.0f * frames / 60.0f);
        EXPECT_NEAR(moved.x, expected.x, 1e-3f);
        EXPECT_NEAR(moved.z, expected.z, 1e-3f);
        EXPECT_NEAR(moved.y, 0, 0.02f);
        EXPECT_FLOAT_EQ(movement->animSpeed, c.animSpeed);
        EXPECT_TRUE(movement->moving);
        EXPECT_FLOAT_EQ(animator->GetFloat("speed"), c.animSpeed);
    }
}

TEST_F(PlayerMovementTest, TurnsTowardTheWalkingDirectionAndStopsTurningWhenReleased) {
    Build();
    world.Step();
    Stick(1, 0);
    StepFrames(world, 60);
    EXPECT_LT(eng::math::Angle(player->transform().rotation(), eng::math::LookRotation({1, 0, 0})), 1.0f);
    Stick(0, 0);
    const eng::Quat held = player->transform().rotation();
    StepFrames(world, 10);
    EXPECT_LT(eng::math::Angle(player->transform().rotation(), held), 1e-3f);
    EXPECT_FALSE(movement->moving);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.0f);
}

TEST_F(PlayerMovementTest, AtTheEdgeTurnsButDoesNotWalkAndTheAnimatorKeepsItsSpeed) {
    Build();
    // Near the +x edge, facing along it: the forward checker is still over the ground.
    player->transform().SetPosition({kGroundHalf - 0.5f, 0.02f, 0});
    world.Step();
    Stick(1, 0);
    StepFrames(world, 120);
    // It turned toward +x, which swung the checker past the edge, and stopped there.
    EXPECT_LT(eng::math::Angle(player->transform().rotation(), eng::math::LookRotation({1, 0, 0})), 1.0f);
    EXPECT_GT(movement->forwardChecker->position().x - 0.1f,
              kGroundHalf);  // the checker box is off the ground
    EXPECT_LT(position().x, kGroundHalf);
    EXPECT_FALSE(movement->moving);
    EXPECT_FLOAT_EQ(movement->animSpeed, 1.0f);
    const float x = position().x;
    StepFrames(world, 30);
    EXPECT_FLOAT_EQ(position().x, x);
    EXPECT_GT(animator->GetFloat("speed"), 0.0f);  // its last walking value
    // Walking back along the ground works again.
    Stick(-1, 0);
    StepFrames(world, 60);
    EXPECT_LT(position().x, x - 1.0f);
    EXPECT_TRUE(movement->moving);
}

TEST_F(PlayerMovementTest, FallsOntoTheGroundAndStandsThere) {
    Build();
    player->transform().SetPosition({0, 2, 0});
    // A fast fall, then a slow settle once the feet are within the ground check.
    StepFrames(world, 240);
    EXPECT_NEAR(position().y, 0, 0.05f);
    EXPECT_TRUE(movement->isGrounded());
    // Standing: the fall speed is reset every frame instead of growing.
    EXPECT_NEAR(movement->velocity().y, -0.1f + movement->gravity / 60.0f, 1e-4f);
}

TEST_F(PlayerMovementTest, DoesNothingWhileItsControllerIsOff) {
    Build();
    world.Step();
    cc->SetEnabled(false);
    player->transform().SetPosition({0, 3, 0});
    Stick(1, 1);
    StepFrames(world, 30);
    EXPECT_EQ(position(), eng::Vec3(0, 3, 0));
    EXPECT_FALSE(movement->moving);
}

}  // namespace
}  // namespace game::test
