#include "game/player/TriggerPoint.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace game {

bool TriggerPoint::Accepts(int playerIndex) const {
    return std::find(playerIndexList.begin(), playerIndexList.end(), playerIndex) != playerIndexList.end();
}

void TriggerPoint::SetFill(float amount) {
    if (fillerImg) fillerImg->fillAmount = amount;
}

void TriggerPoint::TriggerEnter(int _playerIndex) {
    if (!Accepts(_playerIndex) || preparing()) return;
    actionAfter_EnterOnTrigger.Invoke();
    if (delayOnTriggerPreparing > 0) {
        startPreparingCoroutine = StartRoutine(StartPreparing());
        return;
    }
    // Nothing to wait for: the main action runs now and the pad counts as completed, so the handle stays
    // clear and leaving fires the leave actions.
    SetFill(0);
    actionAfter_StopOnTrigger.Invoke();
}

eng::Routine TriggerPoint::StartPreparing() {
    SetFill(0);
    if (fillerImg) {
        eng::Tween::Kill(fillerImg.get());
        eng::Tween::Fill(*fillerImg, 1.0f, delayOnTriggerPreparing).SetEase(eng::Ease::Linear);
    }
    co_await eng::WaitRealSeconds(delayOnTriggerPreparing);
    // The fill runs on game time: it must not finish (or keep filling) after the reset.
    if (fillerImg) eng::Tween::Kill(fillerImg.get());
    SetFill(0);
    // Cleared before the main action, so an action that re-enters or leaves sees a completed pad.
    startPreparingCoroutine.Reset();
    actionAfter_StopOnTrigger.Invoke();
}

void TriggerPoint::TriggerExit(int _playerIndex) {
    if (!Accepts(_playerIndex)) return;
    if (!preparing()) {
        actionAfter_LeaveTrigger.Invoke();
        return;
    }
    StopRoutine(startPreparingCoroutine);
    startPreparingCoroutine.Reset();
    actionAfter_CancelPreparingTrigger.Invoke();
    if (fillerImg) {
        eng::Tween::Kill(fillerImg.get());
        eng::Tween::Fill(*fillerImg, 0.0f, 0.2f);
    }
}

}  // namespace game
