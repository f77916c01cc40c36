#include "game/player/CharacterPose.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace game {

CharacterPose::Rest CharacterPose::RestOf(const eng::Ref<eng::Transform>& t) {
    if (!t) return {};
    return {t->localPosition(), t->localRotation()};
}

namespace {

// Bit for bit, so that a skipped write is one that would have stored exactly what is there.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Writes only what changes: a transform written with the value it holds would only have its world pose
// worked out again, to the same result.
void CharacterPose::Pose(eng::Transform* limb, Rest& rest, const eng::Vec3& euler, const eng::Vec3& lift) {
    if (!limb) return;
    const eng::Vec3 position = rest.position + lift;
    if (!SameBits(limb->localPosition(), position)) limb->SetLocalPosition(position);
    if (rest.posed && SameBits(rest.posedEuler, euler) && SameBits(limb->localRotation(), rest.posedRotation))
        return;
    limb->SetLocalRotation(rest.rotation * eng::math::FromEuler(euler));
    rest.posedEuler = euler;
    rest.posedRotation = limb->localRotation();
    rest.posed = true;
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
    // The limbs are looked up first and their poses asked for, so that the six lookups overlap rather than
    // wait for one another.
    eng::Transform* const limbs[] = {leftLeg.get(),  rightLeg.get(), leftArm.get(),
                                     rightArm.get(), body.get(),     head.get()};
    for (const eng::Transform* limb : limbs)
        if (limb) __builtin_prefetch(&limb->localPosition());
    const float dt = world().deltaTime();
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
    swing_ += ((walking ? std::min(speed, 1.2f) : 0.0f) - swing_) * follow;
    carry_ += (rig - carry_) * follow;
    idleTime_ += dt;

    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    const float s = std::sin(cycle * kTau);  // one stride per clip: left foot forward at a quarter
    const float leg = legSwing * swing_ * s;
    const float arm = armSwing * swing_ * s;
    const float breathe = std::sin(idleTime_ * 2.2f) * (1.0f - std::min(swing_, 1.0f));

    Pose(limbs[0], leftLegRest_, {-leg, 0, 0});
    Pose(limbs[1], rightLegRest_, {leg, 0, 0});
    // Arms swing against the legs; the carry pose lifts both in front.
    const float leftPitch = eng::math::Lerp(arm, carryPitch, carry_);
    const float rightPitch = eng::math::Lerp(-arm, carryPitch, carry_);
    float armOut = 3.0f * breathe;
    if (static_cast<int>(idle) == 2) armOut += 12.0f * (1.0f - swing_) * (1.0f - carry_);  // hands on hips
    Pose(limbs[2], leftArmRest_, {leftPitch, 0, -armOut});
    Pose(limbs[3], rightArmRest_, {rightPitch, 0, armOut});

    const float bob = bobHeight * swing_ * std::abs(s) + 0.015f * breathe;
    Pose(limbs[4], bodyRest_, {0, 0, 0}, {0, bob, 0});
    float look = 0;
    if (static_cast<int>(idle) == 1)
        look = 35.0f * std::sin(idleTime_ * 0.9f) * (1.0f - std::min(swing_, 1.0f));
    const float nod =
        static_cast<int>(idle) == 3 ? 8.0f * std::sin(idleTime_ * 3.0f) * (1.0f - swing_) : 0.0f;
    Pose(limbs[5], headRest_, {nod, look, 0}, {0, bob, 0});
}

}  // namespace game
