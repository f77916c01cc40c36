/*
 * Poses a character from its animator's state and checks the limbs' local transforms. The fixture
 * builds a model with an Idle and a Walk state and hands six empty pivots to CharacterPose. Tests
 * set the "speed" parameter, step the world and read the limbs back. One test covers the swing of
 * the legs and their return to rest, the other that the pose is written again even when it has not
 * changed.
 */
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/GameTestSupport.h"
#include "game/player/CharacterPose.h"

namespace game::test {
namespace {

// A character of six bare pivots under a model with the walk and idle states the builders give it.
class CharacterPoseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world.BuildScene([&](eng::World& w) {
            auto& model = w.CreateObject("Model");
            animator = &model.AddComponent<eng::Animator>();
            animator->AddParameter("speed", eng::Animator::Kind::Float);
            animator->AddParameter("IdleIndex", eng::Animator::Kind::Float);
            animator->AddState("Idle", 2.0f, true);
            animator->AddState("Walk", 0.5f, true);
            // Both transitions use 0.1, so the tests set 1 or 0, clearly on either side of it.
            animator->AddTransition("Idle", "Walk", {{"speed", eng::Animator::Op::Greater, 0.1f}});
            animator->AddTransition("Walk", "Idle", {{"speed", eng::Animator::Op::Less, 0.1f}});
            pose = &model.AddComponent<CharacterPose>();
            pose->animator = eng::Ref<eng::Animator>(*animator);
            // Points at the component's own fields, so the loop below can create a pivot and
            // assign it in one go.
            eng::Ref<eng::Transform>* limbs[] = {&pose->leftLeg,  &pose->rightLeg, &pose->leftArm,
                                                 &pose->rightArm, &pose->body,     &pose->head};
            float x = 0;
            for (eng::Ref<eng::Transform>* limb : limbs) {
                eng::Transform& t = w.CreateObject("Limb", &model).transform();
                // x grows with each limb, from 0.25 to 1.5, so no two pivots share a place.
                t.SetLocalPosition({x += 0.25f, 1, 0});
                *limb = eng::Ref<eng::Transform>(t);
            }
        });
    }
    // The limb's swing about its own x axis, in degrees.
    static float Pitch(const eng::Ref<eng::Transform>& limb) {
        // A turn by an angle a about x has x = sin(a/2) and w = cos(a/2), so doubling the arc
        // tangent gives a with its sign. For 30 degrees that is atan2(0.259, 0.966) = 15, doubled.
        const eng::Quat q = limb->localRotation();
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }

    eng::Animator* animator = nullptr;
    CharacterPose* pose = nullptr;
};

TEST_F(CharacterPoseTest, WalkingSwingsTheLegsAgainstEachOtherAndStandingBringsThemBack) {
    animator->SetFloat("speed", 1.0f);
    StepFrames(world, 40);
    // Needed beside the next check, which two motionless legs at 0 would also pass.
    EXPECT_GT(std::abs(Pitch(pose->leftLeg)) + std::abs(Pitch(pose->rightLeg)), 5.0f);
    EXPECT_NEAR(Pitch(pose->leftLeg), -Pitch(pose->rightLeg), 1e-3f);
    animator->SetFloat("speed", 0.0f);
    StepFrames(world, 120);
    EXPECT_NEAR(Pitch(pose->leftLeg), 0.0f, 1e-3f);
    EXPECT_NEAR(Pitch(pose->rightLeg), 0.0f, 1e-3f);
}

// A standing character's limbs hold still from frame to frame; a limb turned or moved by anything else
// meanwhile is posed again in the next frame all the same.
TEST_F(CharacterPoseTest, AStillLimbMovedElsewhereIsPosedAgainInTheNextFrame) {
    struct Case {
        const char* name;
        // A pointer to member, so one loop can reach a different field of the same pose in each
        // case.
        eng::Ref<eng::Transform> CharacterPose::*limb;
    };
    const Case cases[] = {
        {"left leg", &CharacterPose::leftLeg},
        {"right leg", &CharacterPose::rightLeg},
        {"body", &CharacterPose::body},
        {"head", &CharacterPose::head},
    };
    // Lets the character settle in Idle, so the pose read below is one that holds still.
    StepFrames(world, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Transform& limb = *(pose->*c.limb);
        const eng::Quat posed = limb.localRotation();
        const eng::Vec3 at = limb.localPosition();
        // Disturbs both turn and place; a pose that skipped unchanged limbs would leave this
        // standing.
        limb.SetLocalRotation(eng::math::FromEuler({30, 10, 0}));
        limb.SetLocalPosition(at + eng::Vec3(0, 0, 1));
        world.Step();
        // The dot product of equal unit quaternions is 1. A leftover turn of 30 degrees would
        // bring it down to about cos 15 = 0.966.
        EXPECT_FLOAT_EQ(glm::dot(limb.localRotation(), posed), 1.0f);
        EXPECT_NEAR(limb.localPosition().z, at.z, 1e-6f);
    }
}

}  // namespace
}  // namespace game::test
