/*
 * Counts hires through delayed routines and, on reaching the maximum, plays a camera transition
 * and a shake before hiding itself. The limit is tested when a count is requested, but the number
 * rises only after the delay.
 */
#include "game/staff/AssistantCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {

void AssistantCounter::UpdateAmount(float delay) {
    if (removed_ || currentAmount >= maxAmount) return;
    // An inactive counter runs no routines, so it does not count.
    if (!isActiveAndEnabled()) return;
    StartRoutine(CountAfter(delay));
}

eng::Routine AssistantCounter::CountAfter(float delay) {
    co_await eng::WaitSeconds(delay);
    ++currentAmount;
    if (amountText) {
        // Several waiting routines can pass the limit test together: at 5 of 6, two requests bring
        // the count to 7, while the text stays at 6/6.
        const int shown = std::min(currentAmount, maxAmount);
        amountText->text = std::to_string(shown) + "/" + std::to_string(maxAmount);
    }
    if (mainTransform && !eng::Tween::IsTweening(*mainTransform))
        eng::Tween::PunchScale(*mainTransform, eng::Vec3(0.2f), 0.4f, 0, 0);
    // An exact match lets just the routine that reaches the maximum start the ending; one that
    // goes past it stops here.
    if (currentAmount != maxAmount) co_return;

    if (GameManager* gm = GameManager::instance.get()) gm->transitionManager.DoTransition(transitionName);
    eng::Ref<AssistantCounter> self(this);
    // The shake starts a second after the count fills and lasts two more before Remove runs.
    eng::Tween::ShakePosition(transform(), 2.0f, eng::Vec3(2.0f), 10, 90, true)
        .SetEase(eng::Ease::InSine)
        .SetDelay(1.0f)
        .OnComplete([self] {
            if (self && self->currentAmount >= self->maxAmount) self->Remove();
        });
}

void AssistantCounter::Remove() {
    if (GameManager* gm = GameManager::instance.get())
        gm->VFX_Manager.SpawnVfx("donut", transform().position());
    // Kept alive but hidden: the game manager still reads its count.
    removed_ = true;
    gameObject().SetActive(false);
}

}  // namespace game
