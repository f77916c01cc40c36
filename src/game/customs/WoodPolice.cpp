/*
 * Moves the first child down and back between heights worked out from startPosY, so repeated
 * openings do not add up.
 */
#include "game/customs/WoodPolice.h"

#include "engine/tween/Tween.h"

namespace game {

void WoodPolice::OnStart() {
    if (transform().childCount() > 0) child = eng::Ref<eng::Transform>(transform().GetChild(0));
}

void WoodPolice::Open() {
    if (!child) return;
    eng::Ref<eng::Transform> part = child;
    const float back = startPosY;
    // With the defaults the dip takes 0.5 s, the wait 2 s and the return 1.5 s.
    const float returnTime = actionDuration * 3.0f;
    const float wait = returnDelay;
    eng::Tween::LocalMoveY(*part, startPosY - downOffset, actionDuration)
        .OnComplete([part, back, returnTime, wait] {
            if (part)
                eng::Tween::LocalMoveY(*part, back, returnTime).SetEase(eng::Ease::OutBounce).SetDelay(wait);
        });
}

}  // namespace game
