/*
 * Runs a repeating hand-out between the player's entry into the trigger and the exit from it. Each
 * round checks the hand pile for room, spawns one donut, passes it to the player and waits for the
 * interval, so the first donut comes without a wait.
 */
#include "game/economy/DonutShop.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

namespace game {

void DonutShop::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    handOut_ = StartRoutine(HandOut());
}

void DonutShop::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    StopRoutine(handOut_);
    handOut_.Reset();
}

eng::Routine DonutShop::HandOut() {
    for (;;) {
        PlayerController* player = PlayerController::instance.get();
        // Full hands end the hand-out: the player steps out and in again for more.
        if (!player || !player->HandPileHasRoom() || !donutPrefab) co_return;
        if (fill) {
            eng::Ref<eng::Image> ring = fill;
            eng::Tween::Kill(ring.get());
            // The ring fills 0.3 seconds before the next donut is due, leaving that time for the
            // punch: with an interval of 0.5 it fills in 0.2. It is then emptied for the next
            // round.
            eng::Tween::Fill(*ring, 1.0f, interval - 0.3f).OnComplete([ring] {
                if (!ring) return;
                if (eng::Transform* holder = ring->transform().parent())
                    eng::Tween::PunchScale(*holder, eng::Vec3(0.1f), 0.3f, 0, 0);
                ring->fillAmount = 0;
            });
        }
        // Without a donut point the donuts appear at the shop's own position.
        const eng::Vec3 at = donutPoint ? donutPoint->position() : transform().position();
        eng::Object& donut = world().Instantiate(*donutPrefab, at, eng::Quat(1, 0, 0, 0), nullptr);
        player->AddToHandPile(donut.transform(), 0.3f, 0.3f, [] {
            if (GameManager::instance) GameManager::instance->hapticManager.PlayHaptic("MoneyPickUp");
        });
        co_await eng::WaitSeconds(interval);
    }
}

}  // namespace game
