/*
 * Runs a pad that takes money in parts and turns into its building once paid in full. OnStart
 * restores the saved amount and flag; after that AddMoneyToConstruction takes from the wallet,
 * saves, and schedules CheckOnFinish through a short routine. A restored building leaves
 * CheckOnFinish before the effects, while a fresh one goes on to the punch, the camera shake and
 * the kick. The price text, the filler and the finish test all follow from
 * `constructionHaveItems`.
 */
#include "game/economy/Construction.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/camera/VirtualCameraController.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

// Limits the picture only: a payment of 200 flies as five bundles, one of 3 as three.
constexpr int kMaxBundlesPerPayment = 5;

void SetShown(const eng::Ref<eng::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// Two constructions whose parents have the same name would share their saved amount and flag, so
// these names must differ. Renaming a parent also cuts the link to what was saved before.
std::string Construction::SaveName() const {
    const eng::Object* parent = gameObject().parentObject();
    return parent ? parent->name() : gameObject().name();
}

void Construction::OnStart() {
    // Hidden before the saves are read: CheckOnFinish shows it again when the saved amount covers
    // the price, and the other order would hide a restored building.
    SetShown(builtObject, false);
    CheckSaves();
    CheckOnFinish(true);
    UpdatePriceDisplay();
    SetShown(priceBoxObj, !needsUnlock);
    SetShown(lockBoxObj, needsUnlock);
    if (!needsUnlock) unlocked = true;
    if (unlockTxt) unlockTxt->text = "Lvl. " + std::to_string(unlockLevelIndex);
    // The flag as set so far goes in as the default, so this has to follow the `needsUnlock` test.
    unlocked = SaveSystemManager::LoadField(SavedKeys::ConstructionUnlocked(SaveName()), unlocked);
    CheckOnUnlock();
}

void Construction::CheckSaves() {
    constructionHaveItems =
        SaveSystemManager::LoadField(SavedKeys::ConstructionPaid(SaveName()), constructionHaveItems);
}

void Construction::CheckOnUnlock() {
    // Nothing in the game raises the saved level, so a construction above level 0 that starts locked stays
    // so.
    if (SaveSystemManager::LoadField(SavedKeys::kUnlockLevelIndex, 0) < unlockLevelIndex) return;
    // Saved only when the flag changes; the boxes are set either way, since OnStart may have shown
    // the lock.
    if (!unlocked) {
        unlocked = true;
        SaveSystemManager::SaveField(SavedKeys::ConstructionUnlocked(SaveName()), true);
    }
    SetShown(lockBoxObj, false);
    SetShown(priceBoxObj, true);
}

void Construction::OnTriggerEnterConstruction() {
    if (removeHolo && hologram) {
        eng::Transform& holo = hologram->transform();
        hologram->SetActive(true);
        eng::Tween::Kill(holo);
        eng::Tween::PunchScale(holo, holo.localScale() * 0.2f, 0.3f, 0, 0);
    }
    ScaleUpUiBox();
    if (GameController::instance) GameController::instance->StartBuildingConstruction(*this, &transform());
}

void Construction::OnTriggerExitConstruction() {
    if (removeHolo) SetShown(hologram, false);
    ScaleDownUiBox();
    if (GameController::instance) GameController::instance->StopBuildingConstruction();
}

void Construction::ScaleUpUiBox() {
    if (!UIBox) return;
    // Stops the opposite scaling when the player steps on and off quickly, so that one tween at a
    // time sets the size.
    eng::Tween::Kill(*UIBox);
    eng::Tween::Scale(*UIBox, 1.2f, 0.25f);
}

void Construction::ScaleDownUiBox() {
    if (!UIBox) return;
    eng::Tween::Kill(*UIBox);
    eng::Tween::Scale(*UIBox, 1.0f, 0.25f);
}

void Construction::AddMoneyToConstruction(int value, eng::Transform* /*moneySpawnPoint*/) {
    if (!unlocked || constructionHaveItems >= constructionPrice || !GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
    ResourcesManager& wallet = gm.resourcesManager;
    // Clipped twice: with a price of 100, 90 paid, a value of 25 and 6 in the wallet, it becomes
    // 10 and then 6. An empty wallet ends the call below with nothing changed.
    int payment = std::min(value, constructionPrice - constructionHaveItems);
    payment = std::min(payment, wallet.moneyCount);
    if (payment <= 0) return;
    wallet.UpdateMoneyCount(-payment);
    MoneyLedger::spentOnConstructions += payment;

    const ConstructionManager& tuning = gm.constructionManager;
    const GameController* controller = GameController::instance.get();
    if (controller && controller->moneyBoxPrefab && itemReceivePoint && PlayerController::instance) {
        eng::Random& random = world().random();
        const eng::Vec3 from = PlayerController::instance->transform().position() + eng::Vec3(0, 1.5f, 0);
        const eng::Vec3 to = itemReceivePoint->position();
        for (int i = 0; i < std::min(payment, kMaxBundlesPerPayment); ++i) {
            eng::Object& bundle = world().Instantiate(*controller->moneyBoxPrefab, nullptr);
            std::vector<eng::Collider*> shapes;
            bundle.GetComponentsInChildren(shapes);
            for (eng::Collider* shape : shapes) {
                // Switched off as well as destroyed, so the bundle has no working collider even if
                // destruction takes effect later.
                shape->SetEnabled(false);
                world().Destroy(*shape);
            }
            eng::Transform& t = bundle.transform();
            t.SetPosition(from);
            const eng::Vec3 turn(static_cast<float>(random.Range(-90, 90)),
                                 static_cast<float>(random.Range(-90, 90)),
                                 static_cast<float>(random.Range(-90, 90)));
            eng::Tween::Rotate(t, turn, tuning.moneyTransferTime);
            // A jump power of 6 gives heights between 5 and 7.2, so the bundles do not all follow
            // the same arc.
            const float height =
                random.Range(tuning.moneyTransferJumpPower / 1.2f, tuning.moneyTransferJumpPower * 1.2f);
            eng::Ref<eng::Object> flying(bundle);
            eng::Tween::Jump(t, to, height, tuning.moneyTransferJumpCount, tuning.moneyTransferTime)
                .OnComplete([flying] {
                    if (flying) flying->world().Destroy(*flying);
                });
        }
    }

    constructionHaveItems += payment;
    SaveSystemManager::SaveField(SavedKeys::ConstructionPaid(SaveName()), constructionHaveItems);
    UpdatePriceDisplay();
    // Each payment restarts the wait, so a quick series gets one check after its last payment.
    // Once the price is met no payment gets this far, and the pending check can run.
    StopRoutine(checkOnFinishCoroutine);
    checkOnFinishCoroutine = StartRoutine(CheckOnFinishRoutine());
}

eng::Routine Construction::CheckOnFinishRoutine() {
    const float transferTime =
        GameManager::instance ? GameManager::instance->constructionManager.moneyTransferTime : 0;
    // With a transfer time of 0.5 s the check comes after 0.3 s, before the bundles are due to
    // land.
    co_await eng::WaitRealSeconds(0.6 * transferTime);
    CheckOnFinish(false);
}

float Construction::PaidFraction() const {
    // Also keeps a price of 0 out of the division below.
    if (constructionPrice <= 0) return 1.0f;
    const float share = static_cast<float>(constructionHaveItems) / static_cast<float>(constructionPrice);
    return std::clamp(share, 0.0f, 1.0f);
}

void Construction::UpdatePriceDisplay() {
    if (priceTxt) {
        priceTxt->text = std::to_string(constructionPrice - constructionHaveItems);
        eng::Transform& label = priceTxt->transform();
        // A punch still running is left alone, so fast payments do not pile punches onto a label
        // already enlarged.
        if (!eng::Tween::IsTweening(label)) eng::Tween::PunchScale(label, eng::Vec3(0.25f), 0.25f, 10, 1);
    }
    if (priceFiller) eng::Tween::Fill(*priceFiller, PaidFraction(), 0.2f);
}

// Completes the construction once: `built_` turns later calls away. A price of 0 is met from the
// beginning, so such a pad is built at its start.
void Construction::CheckOnFinish(bool restoring) {
    if (built_ || constructionHaveItems < constructionPrice) return;
    built_ = true;
    GameManager* gm = GameManager::instance.get();

    if (TutorialController::IsAt(TutorialStep::BuildScanner, gameObject())) {
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::BuildScanner);
    } else if (TutorialController::IsAt(TutorialStep::BuildExchange, gameObject())) {
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::BuildExchange);
    } else if (TutorialController::IsAt(TutorialStep::BuildUpgrades, gameObject())) {
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::BuildUpgrades);
        // The hint points at the upgrade to buy; none when that was bought already and its step is done too.
        if (gm && gm->pointingHand && TutorialController::IsAt(TutorialStep::BuySpeed))
            gm->pointingHand->SetActive(true);
    }

    SetShown(builtObject, true);
    SetShown(builtObjectScript, true);
    if (removeHolo) SetShown(hologram, false);
    gameObject().SetActive(false);
    for (const auto& o : unhideObjectsListAfterBuilt) SetShown(o, true);
    // Shrunk to nothing but not deactivated, each over its own 0.3 to 0.5 s.
    for (const auto& o : hideObjectsListAfterBuilt)
        if (o) eng::Tween::Scale(o->transform(), 0.0f, world().random().Range(0.3f, 0.5f));
    // Raised for a restored building too, while the statistic below counts only those finished in
    // play.
    if (gm) ++gm->levelIndex;
    if (restoring) return;
    ++PlayStats::constructionsBuilt;

    if (makePunchOnBuilt && builtObject)
        eng::Tween::PunchScale(builtObject->transform(), eng::Vec3(0.3f), 0.5f, 10, 1);
    if (makeCameraShake && gm && VirtualCameraController::instance)
        VirtualCameraController::instance->StartShake(
            VirtualCameraController::instance->commonCameraHelper.virtualCam,
            gm->constructionManager.cameraShakeAmplitude, 0.12f);
    if (kickPlayerOnBuilt && builtObject && gm && playerKickPosition && PlayerController::instance) {
        PlayerController& player = *PlayerController::instance;
        // Only a player nearer to the model than the limit is moved; one standing further off
        // stays put.
        const float distance =
            glm::distance(builtObject->transform().position(), player.transform().position());
        if (distance < gm->constructionManager.maxDistanceToKickPlayer)
            player.KickPlayer(playerKickPosition->position());
    }
}

}  // namespace game
