/*
 * Passes the speed to the animator and draws an idle pose the first time the speed falls below 0.1
 * after a move. randomIdleAgain allows a new draw without a move, so a standing character can
 * change its pose.
 */
#include "game/player/CharacterAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace game {

void CharacterAnimations::StartMoveAnim(float speed, bool randomIdleAgain) {
    if (randomIdleAgain) randomIdleOnce_ = false;
    if (animator) animator->SetFloat("speed", speed);
    if (speed > 0.1f) randomIdleOnce_ = false;
    if (speed < 0.1f && !randomIdleOnce_) {
        randomIdleOnce_ = true;
        const int pose = world().random().Range(0, 4);  // 0..3
        if (animator) animator->SetFloat("IdleIndex", static_cast<float>(pose));
    }
}

void CharacterAnimations::GoIdle() {
    if (animator) animator->SetTrigger("GoIdle");
}

}  // namespace game
