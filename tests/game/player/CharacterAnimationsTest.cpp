/*
 * Checks when the player's animation code draws a new idle pose: once per stop, and again only on
 * request or after real movement. Tests write -1 into IdleIndex, call StartMoveAnim or let the
 * stick drive it, and read the value back; anything other than -1 means a pose was drawn. The pose
 * is a whole number from 0 to 3.
 */
#include <vector>

#include "game/player/PlayerTestScene.h"

namespace game::test {
namespace {

class CharacterAnimationsTest : public PlayerScene {};

// After each call: was a new idle pose picked? (IdleIndex is reset to -1 before every call to see it.)
TEST_F(CharacterAnimationsTest, PicksOneIdlePosePerStop) {
    struct Call {
        float speed;
        bool again;
        bool picks;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;
    };
    // The calls in a row build on each other, since an earlier pick blocks the next one. In the
    // second row speed 1 lifts that block, so the following 0 picks again; in the third 0.1 is not
    // above the limit, so the block stays.
    const Case cases[] = {
        {"the first stop picks, standing on does not",
         {{0, false, true}, {0, false, false}, {0.05f, false, false}}},
        {"moving faster than 0.1 allows the next pick",
         {{0, false, true}, {1, false, false}, {0, false, true}}},
        {"a slow shuffle does not", {{0, false, true}, {0.1f, false, false}, {0, false, false}}},
        {"asking again picks again", {{0, false, true}, {0, true, true}, {0, false, false}}},
        {"walking never picks", {{2, false, false}, {0.5f, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World fresh;
        Build(fresh);
        fresh.Step();
        // Speed 1 is above 0.1, so the first stop in each row is free to pick whatever happened
        // during the scene's first step.
        animations->StartMoveAnim(1, false);  // start from a walk
        for (const Call& call : c.calls) {
            animator->SetFloat("IdleIndex", -1);
            animations->StartMoveAnim(call.speed, call.again);
            EXPECT_FLOAT_EQ(animator->GetFloat("speed"), call.speed);
            const float idle = animator->GetFloat("IdleIndex");
            if (call.picks) {
                EXPECT_GE(idle, 0.0f);
                EXPECT_LE(idle, 3.0f);
                // Cutting off the fraction must change nothing: 2.0 passes, while 2.5 would be
                // compared with 2 and fail.
                EXPECT_FLOAT_EQ(idle, static_cast<float>(static_cast<int>(idle)));
            } else {
                EXPECT_FLOAT_EQ(idle, -1.0f);
            }
        }
    }
}

TEST_F(CharacterAnimationsTest, ReleasingTheStickStopsTheWalkAndPicksOnePose) {
    Build();
    world.Step();
    Stick(0, 1);
    StepFrames(world, 10);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.0f);
    Stick(0, 0);
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.0f);
    const float idle = animator->GetFloat("IdleIndex");
    EXPECT_GE(idle, 0.0f);
    EXPECT_LE(idle, 3.0f);
    // Back to the marker, so a second pick during the next 30 idle frames would show.
    animator->SetFloat("IdleIndex", -1);
    StepFrames(world, 30);
    EXPECT_FLOAT_EQ(animator->GetFloat("IdleIndex"), -1.0f);
}

TEST_F(CharacterAnimationsTest, EveryIdlePoseComesUp) {
    Build();
    world.Step();
    bool seen[4] = {};
    // The draw is random; with four equally likely poses, the chance that 200 draws miss one is
    // about 4 * 0.75^200, which is practically zero.
    for (int i = 0; i < 200; ++i) {
        animations->StartMoveAnim(0, true);
        const int idle = static_cast<int>(animator->GetFloat("IdleIndex"));
        // These must be ASSERTs, because idle is used as an index into seen right after.
        ASSERT_GE(idle, 0);
        ASSERT_LE(idle, 3);
        seen[idle] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

}  // namespace
}  // namespace game::test
