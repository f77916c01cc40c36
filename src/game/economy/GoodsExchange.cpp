/*
 * Trades goods from the player's back stack for money bundles on an output stack, then hands those
 * bundles to the player. While exchanging, ExchangeRoutine takes a batch per step through
 * TakeGood, and StepSizeRoutine runs beside it to enlarge perReceiveBoxCount_, the batch size they
 * share. Each good taken starts SpawnMoneyRoutine, whose bundles reach the output stack through
 * SpawnMoney and StackMoney. MoneyPickUpRoutine drains that stack independently of the exchange.
 * The stack's count is saved after bundles arrive and after they reach the player, and OnStart
 * rebuilds the stack from it.
 */
#include "game/economy/GoodsExchange.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/player/PlayerController.h"
#include "game/player/Resource.h"
#include "game/player/Stacker.h"
#include "game/player/Wobblinger.h"

namespace game {
namespace {

Stacker* StackOf(const PlayerController* player) {
    return player ? player->stacker.get() : nullptr;
}

// Gives the manager's tuning, or default values when there is no manager, so callers need no null
// check. The result refers into the manager, so the routines ask again after a wait instead of
// keeping the reference.
const ExchangeBuildingManager& TuningOf(const GameManager* game) {
    static const ExchangeBuildingManager defaults;
    return game ? game->exchangeBuildingManager : defaults;
}

}  // namespace

void GoodsExchange::OnStart() {
    if (havePriceBox && priceBoxPrefab && priceBoxCollector && game)
        for (std::size_t i = 0; i < game->resourcesManager.resourcesList.size(); ++i)
            world().Instantiate(*priceBoxPrefab, &priceBoxCollector->object());
    const int current = stacker ? stacker->count() : 0;
    // The current count is the fallback when nothing was saved. The value is read before any
    // bundle is spawned, because StackMoney writes to the same key.
    const int saved = SaveSystemManager::LoadField(SavedKeys::kMoneyCountExchange, current);
    for (int i = 0; i < saved; ++i) SpawnMoney();
}

void GoodsExchange::SpawnMoney() {
    if (!GameController::instance || !GameController::instance->moneyBoxPrefab) return;
    eng::Object& bundle = world().Instantiate(*GameController::instance->moneyBoxPrefab,
                                              transform().position(), eng::Quat(1, 0, 0, 0));
    bundle.transform().SetLocalScale(eng::Vec3(1));
    StartRoutine(StackMoney(eng::Ref<eng::Object>(bundle)));
}

// Hands the bundle to the output stack at the end of the frame and saves after one more wait. Both
// refs are tested after the first wait, since the bundle or the stack may be gone by then.
eng::Routine GoodsExchange::StackMoney(eng::Ref<eng::Object> bundle) {
    co_await eng::WaitEndOfFrame();
    if (!bundle || !stacker) co_return;
    stacker->ReceiveItem(bundle->transform(), false);
    co_await eng::WaitEndOfFrame();
    SaveOutputCount();
}

void GoodsExchange::SaveOutputCount() const {
    SaveSystemManager::SaveField(SavedKeys::kMoneyCountExchange, stacker ? stacker->count() : 0);
}

void GoodsExchange::StartExchanging() {
    // A second call while the exchange runs is ignored; otherwise two pairs of routines would take
    // goods at once and the first handles would be lost.
    if (startExchangingCoroutine.running()) return;
    // Started ahead of the exchange because it resets the batch size that ExchangeRoutine reads.
    stepSizeCoroutine = StartRoutine(StepSizeRoutine());
    startExchangingCoroutine = StartRoutine(ExchangeRoutine());
}

void GoodsExchange::StopExchanging() {
    if (!startExchangingCoroutine.running()) return;
    StopRoutine(startExchangingCoroutine);
    StopRoutine(stepSizeCoroutine);
    startExchangingCoroutine.Reset();
    SetActivePriceBox(false);
}

// The batch grows by a fixed amount, not by doubling: with boxCountPerExchange 2 it is 2, then 4,
// then 6, one step per interval. Each new exchange begins again at the base size. The tuning is
// copied because it is used across the waits, so later changes to the manager's values take effect
// at the next start.
eng::Routine GoodsExchange::StepSizeRoutine() {
    const ExchangeBuildingManager tuning = TuningOf(game.get());
    perReceiveBoxCount_ = tuning.boxCountPerExchange;
    for (;;) {
        co_await eng::WaitRealSeconds(tuning.duplicationOfMaterialTransferInSeconds);
        perReceiveBoxCount_ += tuning.boxCountPerExchange;
    }
}

eng::Routine GoodsExchange::ExchangeRoutine() {
    for (;;) {
        Stacker* stack = StackOf(player.get());
        // Decided once per pass, before the wait: the board appears when there is nothing to
        // exchange and goes away on the first pass that begins with goods on the stack.
        if (havePriceBox) SetActivePriceBox(!stack || stack->count() == 0);
        co_await eng::WaitUntil([this] {
            const Stacker* s = StackOf(player.get());
            return s && s->count() > 0;
        });
        for (int i = 0; i < perReceiveBoxCount_; ++i) {
            // Fetched anew for each good, as the pointer from before the wait may be stale. A
            // refused good ends the batch, and the next pass tries again after the delay.
            stack = StackOf(player.get());
            if (!stack || stack->count() == 0 || !TakeGood()) break;
        }
        if (onMaterialReceiveParticle && !onMaterialReceiveParticle->isPlaying())
            onMaterialReceiveParticle->Play();
        if (meshTrans && !eng::Tween::IsTweening(*meshTrans))
            eng::Tween::PunchScale(*meshTrans, eng::Vec3(0.2f), 0.2f, 10, 1);
        co_await eng::WaitRealSeconds(TuningOf(game.get()).delayPerExchange);
    }
}

bool GoodsExchange::TakeGood() {
    Stacker* stack = StackOf(player.get());
    eng::Transform* item = stack ? stack->GetLastObjectTrans() : nullptr;
    if (!item) return false;
    Resource* good = item->object().GetComponent<Resource>();
    // A good still flying onto the stack has not been counted yet: it waits for the next step.
    if (!good || !good->credited() || eng::Tween::IsTweening(*item)) return false;
    GameManager* gm = game.get();
    if (!gm) return false;
    auto& goods = gm->resourcesManager.resourcesList;
    const int index = good->resourceIndex;
    if (index < 0 || index >= static_cast<int>(goods.size())) return false;

    // Every check that can return false stands above this line, so a refused good has changed no
    // count and started no payment. The price is a number of bundles: a price of 3 spawns three,
    // each worth one money at pick-up.
    StartRoutine(SpawnMoneyRoutine(goods[static_cast<std::size_t>(index)].perResourcePrice));

    const ExchangeBuildingManager& tuning = gm->exchangeBuildingManager;
    // Must come before the jump, whose target of zero is relative to the parent: the good flies to
    // the receive point, or to the building's own origin if there is none.
    item->SetParent(resourceReceivePoint ? resourceReceivePoint.get() : &transform(), true);
    if (auto* wobble = item->object().GetComponent<Wobblinger>()) wobble->SetEnabled(false);
    if (tuning.randomRotationOnJump) {
        eng::Random& random = world().random();
        const eng::Vec3 turn(random.Range(tuning.exchange_minRot, tuning.exchange_maxRot),
                             random.Range(tuning.exchange_minRot, tuning.exchange_maxRot),
                             random.Range(tuning.exchange_minRot, tuning.exchange_maxRot));
        eng::Tween::Rotate(*item, turn, tuning.resourceJumpTime);
    }
    eng::Ref<eng::Object> flying(item->object());
    eng::Tween::LocalJump(*item, eng::Vec3(0), tuning.resourceJumpPower, tuning.resourceJumpCount,
                          tuning.resourceJumpTime)
        .OnComplete([flying] {
            if (flying) flying->world().Destroy(*flying);
        });
    // The good's whole worth leaves the count, as it came in.
    gm->resourcesManager.UpdateResourceCount(-good->resourceCount, index);
    return true;
}

// Spawns the bundles one by one with a delay between them. It runs apart from ExchangeRoutine, so
// StopExchanging does not cut short the payment for a good already taken.
eng::Routine GoodsExchange::SpawnMoneyRoutine(int count) {
    for (int i = 0; i < count; ++i) {
        SpawnMoney();
        co_await eng::WaitRealSeconds(TuningOf(game.get()).delayPerMoneyStack);
    }
}

void GoodsExchange::SetActivePriceBox(bool activate) {
    // ExchangeRoutine calls this on every pass, so an unchanged state returns early; the punch
    // then plays only when the board goes from hidden to shown.
    if (!pricesBoxObj || pricesBoxObj->activeSelf() == activate) return;
    pricesBoxObj->SetActive(activate);
    if (!activate) return;
    eng::Transform& board = pricesBoxObj->transform();
    eng::Tween::Kill(board);
    eng::Tween::PunchScale(board, eng::Vec3(0.2f), 0.3f, 10, 1);
}

void GoodsExchange::StartMoneyPickUp() {
    // One pick-up at a time: the flag is cleared when the routine begins and set again when it
    // finds no bundles, no output stack or no player.
    if (!moneyGetRoutineFinished) return;
    StartRoutine(MoneyPickUpRoutine());
}

eng::Routine GoodsExchange::MoneyPickUpRoutine() {
    moneyGetRoutineFinished = false;
    for (;;) {
        // Checked at the start of every pass, since the stack or the player may have gone during
        // the wait. The flag must be set before leaving, or StartMoneyPickUp would refuse every
        // later call.
        if (!stacker || stacker->count() == 0 || !player) {
            moneyGetRoutineFinished = true;
            co_return;
        }
        const ExchangeBuildingManager& tuning = TuningOf(game.get());
        for (int i = 0; i < tuning.moneyBoxCountPerGet && stacker->count() > 0; ++i) {
            eng::Transform& bundle = *stacker->GetLastObjectTrans();
            // The bundle flies in the player's local space, so it follows a moving player and ends
            // 1.5 units above the player's origin.
            bundle.SetParent(&player->transform(), true);
            eng::Tween::Scale(bundle, bundle.localScale() * 0.5f, tuning.moneyJumpTime);
            eng::Ref<eng::Object> flying(bundle.object());
            eng::Ref<GoodsExchange> self(this);
            eng::Tween::LocalJump(bundle, eng::Vec3(0, 1.5f, 0), tuning.moneyJumpPower, tuning.moneyJumpCount,
                                  tuning.moneyJumpTime)
                .OnComplete([flying, self, player = player, game = game] {
                    if (!flying) return;
                    flying->world().Destroy(*flying);
                    if (player && player->moneyPickUpParticle) player->moneyPickUpParticle->Play();
                    if (GameManager* gm = game.get()) {
                        gm->hapticManager.PlayHaptic("MoneyPickUp");
                        // Money is credited on landing, not on leaving the stack, and the ledger
                        // takes the same single unit to stay in step with it.
                        gm->resourcesManager.UpdateMoneyCount(1);
                        MoneyLedger::earnedByExchange += 1;
                    }
                    if (self) self->SaveOutputCount();
                });
        }
        co_await eng::WaitRealSeconds(tuning.delayPerMoneyGet);
    }
}

}  // namespace game
