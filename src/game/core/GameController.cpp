/*
 * Pays for a construction with two routines that run side by side: one raises the chunk size over
 * time, the other hands the current chunk to the construction at short intervals. They share
 * perReceiveMoneyCount, and the transfer's handle tells whether a payment is running. Payment ends
 * either when the caller stops it or when the transfer finds the construction gone or inactive.
 */
#include "game/core/GameController.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/economy/Construction.h"

namespace game {

void GameController::SetUpGame() {
    if (GameManager::instance) GameManager::instance->resourcesManager.SetUpResourcesSave();
}

void GameController::StartBuildingConstruction(Construction& construction, eng::Transform* moneySpawnPoint) {
    if (StartBuildingConstructionCoroutine.running()) return;
    stepSizeCoroutine = StartRoutine(StepSizeRoutine());
    eng::Ref<eng::Transform> spawnPoint =
        moneySpawnPoint ? eng::Ref<eng::Transform>(moneySpawnPoint) : eng::Ref<eng::Transform>();
    StartBuildingConstructionCoroutine =
        StartRoutine(TransferRoutine(eng::Ref<Construction>(construction), spawnPoint));
}

void GameController::StopBuildingConstruction() {
    if (!StartBuildingConstructionCoroutine.running()) return;
    StopRoutine(StartBuildingConstructionCoroutine);
    StopRoutine(stepSizeCoroutine);
    StartBuildingConstructionCoroutine.Reset();
}

// The tuning is copied once per payment, so later changes apply from the next one. Growth is
// linear: with 5 per transfer the chunk goes 5, 10, 15, and a new payment starts at 5 again.
eng::Routine GameController::StepSizeRoutine() {
    const ConstructionManager tuning =
        GameManager::instance ? GameManager::instance->constructionManager : ConstructionManager{};
    perReceiveMoneyCount = tuning.moneyCountPerTransfer;
    for (;;) {
        co_await eng::WaitRealSeconds(tuning.duplicationOfMoneyTransferInSeconds);
        perReceiveMoneyCount += tuning.moneyCountPerTransfer;
    }
}

eng::Routine GameController::TransferRoutine(eng::Ref<Construction> construction,
                                             eng::Ref<eng::Transform> moneySpawnPoint) {
    for (;;) {
        GameManager* gm = GameManager::instance.get();
        if (construction && gm && gm->resourcesManager.moneyCount > 0)
            construction->AddMoneyToConstruction(perReceiveMoneyCount, moneySpawnPoint.get());
        // Tested after paying, because that payment may be the one that finishes the construction.
        // The Ref is checked first, as the object may no longer exist.
        if (!construction || !construction->gameObject().activeInTree()) {
            // Built (its pad is gone): the payment is over.
            StopRoutine(stepSizeCoroutine);
            // Resetting the handle lets the next StartBuildingConstruction through; the routine
            // then ends itself with co_return.
            StartBuildingConstructionCoroutine.Reset();
            co_return;
        }
        const float every = gm ? gm->constructionManager.sendMoneyEverySeconds : 0.05f;
        co_await eng::WaitRealSeconds(every);
    }
}

}  // namespace game
