/*
 * The player's entry starts the ring's fill tween, and its completion calls the derived pad's
 * Filled before the pad is deactivated.
 */
#include "game/tutorial/ShowcaseTrigger.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"

namespace game {

void ShowcaseTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !fill) return;
    // Stepping on again replaces the running fill, so two tweens can't both complete and call
    // Filled twice.
    eng::Tween::Kill(fill.get());
    eng::Ref<ShowcaseTrigger> self(this);
    eng::Tween::Fill(*fill, 1.0f, fillDuration).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (!self) return;
        self->Filled();
        self->gameObject().SetActive(false);
    });
}

void ShowcaseTrigger::Puff(const eng::Vec3& at) const {
    if (GameManager::instance) GameManager::instance->VFX_Manager.SpawnVfx("scannerPuff", at);
}

}  // namespace game
