/*
 * Poses a figure from code by turning and lifting its parts, driven by the animator's speed, state
 * and clip time. OnStart records how each part rests, so the parts must still be at rest when it
 * runs. OnLateUpdate builds every pose from those rests, so offsets don't add up from frame to
 * frame. The weights swing_ and carry_ move gradually, which blends walking and carrying in and
 * out.
 */
#include "game/player/CharacterPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace game {

CharacterPose::Rest CharacterPose::RestOf(const eng::Ref<eng::Transform>& t) {
    if (!t) return {};
    return {t->localPosition(), t->localRotation()};
}

void CharacterPose::Pose(const eng::Ref<eng::Transform>& t, const Rest& rest, const eng::Vec3& euler,
                         const eng::Vec3& lift) {
    if (!t) return;
    t->SetLocalPosition(rest.position + lift);
    t->SetLocalRotation(rest.rotation * eng::math::FromEuler(euler));
}

void CharacterPose::OnStart() {
    // With no animator at all the inputs stay zero and the figure only breathes.
    if (!animator) animator = eng::Ref<eng::Animator>(GetComponent<eng::Animator>());
    leftArmRest_ = RestOf(leftArm);
    rightArmRest_ = RestOf(rightArm);
    leftLegRest_ = RestOf(leftLeg);
    rightLegRest_ = RestOf(rightLeg);
    bodyRest_ = RestOf(body);
    headRest_ = RestOf(head);
}

void CharacterPose::OnLateUpdate() {
    const float dt = world().deltaTime();
    // Capped at 1 so that a long frame lands on the target and doesn't overshoot. With a blendRate
    // of 10, 0.05 s closes half the gap and 0.2 s all of it.
    const float follow = std::min(1.0f, dt * blendRate);
    float speed = 0, rig = 0, idle = 0, cycle = 0;
    bool walking = false;
    if (animator) {
        speed = animator->GetFloat("speed");
        idle = animator->GetFloat("IdleIndex");
        rig = animator->rigWeight;
        walking = animator->IsInState(walkState);
        cycle = animator->normalizedTime();
    }
    // Outside the walk state the target is 0, whatever the speed.
    swing_ += ((walking ? std::min(speed, 1.2f) : 0.0f) - swing_) * follow;
    carry_ += (rig - carry_) * follow;
    idleTime_ += dt;

    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    const float s = std::sin(cycle * kTau);  // one stride per clip: left foot forward at a quarter
    const float leg = legSwing * swing_ * s;
    const float arm = armSwing * swing_ * s;
    // swing_ can reach 1.2; without the cap the breathing would return upside down at full speed.
    const float breathe = std::sin(idleTime_ * 2.2f) * (1.0f - std::min(swing_, 1.0f));

    Pose(leftLeg, leftLegRest_, {-leg, 0, 0});
    Pose(rightLeg, rightLegRest_, {leg, 0, 0});
    // Arms swing against the legs; the carry pose lifts both in front.
    const float leftPitch = eng::math::Lerp(arm, carryPitch, carry_);
    // At carry_ 0 the arms swing in opposite directions; at 1 both sit at carryPitch and the swing
    // is gone.
    const float rightPitch = eng::math::Lerp(-arm, carryPitch, carry_);
    float armOut = 3.0f * breathe;
    if (static_cast<int>(idle) == 2) armOut += 12.0f * (1.0f - swing_) * (1.0f - carry_);  // hands on hips
    Pose(leftArm, leftArmRest_, {leftPitch, 0, -armOut});
    Pose(rightArm, rightArmRest_, {rightPitch, 0, armOut});

    // The absolute value gives two rises a stride, one for each step: at swing_ 1, cycles 0.25 and
    // 0.75 both lift by the full bobHeight.
    const float bob = bobHeight * swing_ * std::abs(std::sin(cycle * kTau)) + 0.015f * breathe;
    Pose(body, bodyRest_, {0, 0, 0}, {0, bob, 0});
    float look = 0;
    // Pose 1 looks from side to side, up to 35 degrees, and fades out as walking takes over.
    if (static_cast<int>(idle) == 1)
        look = 35.0f * std::sin(idleTime_ * 0.9f) * (1.0f - std::min(swing_, 1.0f));
    const float nod =
        static_cast<int>(idle) == 3 ? 8.0f * std::sin(idleTime_ * 3.0f) * (1.0f - swing_) : 0.0f;
    Pose(head, headRest_, {nod, look, 0}, {0, bob, 0});
}

}  // namespace game
