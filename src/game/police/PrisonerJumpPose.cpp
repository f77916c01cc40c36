/*
 * Poses the model after animation, as an offset from the rest position and scale stored at start,
 * so nothing accumulates between frames.
 */
#include "game/police/PrisonerJumpPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"

namespace game {

void PrisonerJumpPose::OnStart() {
    if (!animator) animator = eng::Ref<eng::Animator>(GetComponent<eng::Animator>());
    restPosition_ = transform().localPosition();
    restScale_ = transform().localScale();
}

void PrisonerJumpPose::OnLateUpdate() {
    // Outside the jump state the rest pose is restored; the length test also prevents a division
    // by zero below.
    if (!animator || !animator->IsInState(jumpState) || clipLength <= 0) {
        transform().SetLocalPosition(restPosition_);
        transform().SetLocalScale(restScale_);
        return;
    }
    const float t = std::clamp(animator->stateTime() / clipLength, 0.0f, 1.0f);
    // The hop peaks at t = 0.4 and is back down at t = 0.8, while the forward motion runs on to t
    // = 1.
    const float lift = height * std::sin(std::numbers::pi_v<float> * std::min(t * 1.25f, 1.0f));
    transform().SetLocalPosition(restPosition_ + eng::Vec3(0, lift, reach * t));
    // In through the door over the last part of the hop.
    const float shrink = std::clamp((t - 0.55f) / 0.4f, 0.0f, 1.0f);
    // Shrinking runs from t = 0.55 to 0.95 and ends at a fifth of the rest scale; at t = 0.75 the
    // factor is 0.6.
    transform().SetLocalScale(restScale_ * (1.0f - 0.8f * shrink));
}

}  // namespace game
