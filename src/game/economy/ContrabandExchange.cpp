/*
 * Turns the tagged boxes a player carries into money while the player stands in a trigger.
 * Entering starts ExchangeRoutine, which walks the hand pile from the top down and launches one
 * box at a time; leaving stops it. Each box launched also starts PayForBox as a separate routine,
 * whose bundle credits the money pile when it lands. The tween callbacks can run after either
 * routine has ended, so they hold refs and test them before use.
 */
#include "game/economy/ContrabandExchange.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"

namespace game {

void ContrabandExchange::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The collider may sit below the object that holds PlayerController, so the search goes up the
    // parents. A failed search needs no check here, as ExchangeRoutine ends at once on an empty
    // player.
    eng::Ref<PlayerController> player(other.gameObject().GetComponentInParent<PlayerController>());
    exchangeCoroutine = StartRoutine(ExchangeRoutine(player));
}

void ContrabandExchange::OnTriggerExit(eng::Collider& other) {
    if (other.gameObject().CompareTag("Player")) StopRoutine(exchangeCoroutine);
}

eng::Routine ContrabandExchange::ExchangeRoutine(eng::Ref<PlayerController> player) {
    if (!player || !player->collectPointBone) co_return;
    eng::Ref<eng::Transform> hands = player->collectPointBone;
    const int n = hands->childCount();
    if (n == 0) co_return;
    if (TutorialController::IsAt(TutorialStep::SellContraband))
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::SellContraband);

    // Counting down keeps the indices still to visit valid: with four boxes, taking 3 and then 2
    // leaves 0 and 1 where they were.
    for (int i = n - 1; i >= 0; --i) {
        if (!hands) co_return;
        // Another exchange (or taker) may have emptied the hands meanwhile.
        i = std::min(i, hands->childCount() - 1);
        // For an emptied pile the clamp above gives 0 - 1 = -1, and the loop must end before
        // GetChild sees it.
        if (i < 0) break;
        eng::Transform& box = *hands->GetChild(i);
        if (!box.object().CompareTag("Weapon")) continue;
        // Tested before SetParent, while the last box still counts as a child of the hands.
        if (hands->childCount() == 1 && player) player->HandsMove(false);

        box.SetParent(&transform(), true);
        eng::Ref<eng::Object> boxRef(box.object());
        eng::Ref<ContrabandExchange> self(this);
        eng::Tween::LocalJump(box, eng::Vec3(0), jumpPower, 1, collectInterval)
            .SetEase(eng::Ease::InSine)
            .OnComplete([self, boxRef, game = game] {
                if (!boxRef) return;
                if (GameManager* gm = game.get()) {
                    if (self) gm->VFX_Manager.SpawnVfx(self->VFXtoPlay, boxRef->transform().position());
                    gm->hapticManager.PlayHaptic("MoneyPickUp");
                }
                boxRef->world().Destroy(*boxRef);
            });
        StartRoutine(PayForBox());
        // Slightly longer than the box's flight: at 0.2 the jump takes 0.2 s and the wait 0.21 s,
        // so one box lands before the next leaves.
        co_await eng::WaitSeconds(collectInterval * 0.5f + collectInterval * 0.5f + 0.01f);
    }

    if (!hands || !player) co_return;
    // Items without the tag stay in the hands, so the gaps between them are closed: child k slides
    // to height k * step.
    const float step = player->offsetOnStack;
    for (int k = 0; k < hands->childCount(); ++k)
        eng::Tween::LocalMove(*hands->GetChild(k), eng::Vec3(0, step * static_cast<float>(k), 0), 0.2f);
}

eng::Routine ContrabandExchange::PayForBox() {
    // Half the interval passes here and the bundle flies for the other half, so at 0.2 it lands
    // about 0.2 s after the box set off, together with the box.
    co_await eng::WaitSeconds(collectInterval * 0.5f);
    GameManager* gm = game.get();
    if (!gm || !gm->moneyPrefab || !moneyPile) co_return;
    eng::Object& bundle =
        world().Instantiate(*gm->moneyPrefab, transform().position(), transform().rotation());
    eng::Ref<eng::Object> bundleRef(bundle);
    eng::Ref<MoneyPile> pile = moneyPile;
    const float multiplier = moneyMultiplier;
    eng::Tween::Jump(bundle.transform(), pile->nextMoneyPosition, 1.0f, 1, collectInterval * 0.5f)
        .SetEase(eng::Ease::InOutCubic)
        .OnComplete([bundleRef, pile, multiplier, game = game] {
            if (!bundleRef) return;
            GameManager* manager = game.get();
            if (pile && manager) {
                // The pile and the ledger take the same amount; change both lines together or the
                // two totals drift apart.
                pile->moneyInStack += manager->incomeValue / 2;
                MoneyLedger::paidIntoPiles += manager->incomeValue / 2;
                pile->fill += multiplier;
                // Saved at once, so what the boxes earned survives a restart before the pile is collected.
                SaveSystemManager::SaveField(SavedKeys::MoneyPile(pile->gameObject().name()),
                                             pile->moneyInStack);
                eng::Transform& t = bundleRef->transform();
                manager->VFX_Manager.SpawnVfx("moneyThrow", t.position(),
                                              t.eulerAngles() + eng::Vec3(0, 90, 0));
            }
            bundleRef->world().Destroy(*bundleRef);
        });
}

}  // namespace game
