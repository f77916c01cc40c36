/*
 * Pays the starting cash on contact but holds the tutorial step back for the animation. The
 * trigger credits the money, has the step saved as completed and turns the collider off; the
 * shrink tween then ends in Shrunk, which plays the effects and completes the step.
 */
#include "game/tutorial/TutorialMoney.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/player/PopUpLabel.h"
#include "game/tutorial/TutorialController.h"

namespace game {

void TutorialMoney::OnStart() {
    StartRoutine(RemoveIfTaken());
}

eng::Routine TutorialMoney::RemoveIfTaken() {
    co_await eng::WaitEndOfFrame();
    // Read at the end of the frame, once a saved step has been loaded; any index from 1 up hides
    // the pile.
    if (TutorialController::ActiveIndex() > Index(TutorialStep::PickUpCash)) gameObject().SetActive(false);
}

void TutorialMoney::OnTriggerEnter(eng::Collider&) {
    auto* box = GetComponent<eng::BoxCollider>();
    // A disabled box means the cash is already paid, so another contact during the shrink adds
    // nothing.
    if (box && !box->enabled()) return;
    if (GameManager::instance) {
        GameManager::instance->resourcesManager.UpdateMoneyCount(moneyAmount);
        MoneyLedger::startingCash += moneyAmount;
    }
    // Saved with the money, in the same frame: the cash is taken once per saved game.
    if (TutorialController::instance)
        TutorialController::instance->SaveCompletedAhead(TutorialStep::PickUpCash);
    if (box) box->SetEnabled(false);  // picked up once
    eng::Ref<TutorialMoney> self(this);
    eng::Tween::Scale(transform(), eng::Vec3(0), 0.3f).SetEase(eng::Ease::OutSine).OnComplete([self] {
        if (self) self->Shrunk();
    });
}

void TutorialMoney::Shrunk() {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->VFX_Manager.SpawnVfx("moneyBoom", transform().position());
        PopUpLabel::ShowMoney(world(), moneyAmount);
        gm->hapticManager.PlayHaptic("MoneyPickUp");
    }
    if (TutorialController::IsAt(TutorialStep::PickUpCash))
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::PickUpCash);
}

}  // namespace game
