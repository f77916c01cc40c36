/*
 * Carries out the walks, rest and waking of a worker that is sent to jobs from outside. GoTo
 * starts each walk and clears the idle latch; OnUpdate notices the arrival and settles the worker
 * once. When the action points are used up, GoRest marks it tired, and its next arrival switches
 * the agent off and leads to Settled. From there Feed and Refill bring it back: the donut restores
 * the points, and a wake-up tween ends in Refilled, which chooses where it goes next.
 */
#include "game/staff/Assistant.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/customs/CarItem.h"
#include "game/player/PlayerController.h"
#include "game/staff/AssistantCounter.h"

namespace game {
namespace {

constexpr float kTurnTime = 0.5f;
constexpr float kSleepRadius = 8.0f;  // the player can feed a sleeping assistant from a distance
constexpr float kWakeUpTime = 2.3f;

void SetBool(const eng::Ref<eng::Animator>& animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

}  // namespace

void Assistant::OnEnable() {
    GameManager* gm = GameManager::instance.get();
    // The saved flag is set before the counters are looked at, so this branch is taken once per
    // save, even if neither view is shown.
    if (makeTransition && !SaveSystemManager::LoadField(SavedKeys::kReachedTrainShow, false)) {
        SaveSystemManager::SaveField(SavedKeys::kReachedTrainShow, true);
        if (gm && gm->firstCounter && gm->firstCounter->currentAmount == 0)
            gm->transitionManager.DoTransition("TrainCamera");
        if (gm && gm->secondCounter && gm->secondCounter->currentAmount == 6)
            gm->transitionManager.DoTransition("SeaTollCamera");
    }
    if (!gm) return;
    // The checks above read the counts without this assistant, because UpdateAmount adds it later.
    // Both counters are told; one that is inactive or full ignores the call.
    if (gm->firstCounter) gm->firstCounter->UpdateAmount(0);
    if (gm->secondCounter) gm->secondCounter->UpdateAmount(0);
}

void Assistant::OnStart() {
    if (auto* own = GetComponent<eng::NavMeshAgent>()) agent = eng::Ref<eng::NavMeshAgent>(own);
    if (bodyVFX)
        if (auto* particles = bodyVFX->GetComponentInChildren<eng::ParticleSystem>()) particles->Play();
    if (auto* sphere = GetComponent<eng::SphereCollider>()) {
        sphereCollider = eng::Ref<eng::SphereCollider>(sphere);
        defaultRadius = sphere->radius;
    }
    startPosition = transform().position();
    // The full budget is taken from the points held at start, and Refill restores this value.
    defaultActionPoints = actionPoints;
    if (sleepyVFX) sleepyVFX->SetActive(false);
}

void Assistant::OnUpdate() {
    if (!agent || !agent->isActiveAndEnabled() || agent->remainingDistance() > 0) return;
    // Arrived (or never sent anywhere): settle once, then stand facing the look-at point.
    if (idle_) return;
    // Without this latch the turn toward the look-at point would start again on every frame spent
    // standing.
    idle_ = true;
    GoIdle();
    FaceLookAt();
}

void Assistant::FaceLookAt() {
    if (lookAt) eng::Tween::LookAt(transform(), lookAt->position(), kTurnTime);
}

void Assistant::GoTo(const eng::Vec3& destination) {
    if (!agent || !agent->isActiveAndEnabled()) return;  // asleep: only a donut moves it
    agent->SetDestination(destination);
    // Clearing the latch lets OnUpdate settle the worker again when this walk ends.
    idle_ = false;
    GoWalking();
}

void Assistant::GoWalking() {
    SetBool(animator, "walking", true);
}

void Assistant::GoIdle() {
    if (imTired) {
        SetBool(animator, "tired", true);
        // With the agent off, OnUpdate and GoTo both return early, so the sleeper stays put until
        // Refill turns it on.
        if (agent) agent->SetEnabled(false);
        eng::Ref<Assistant> self(this);
        // Without a look-at point an empty value tween takes the same half second, so either way
        // Settled follows the turn.
        auto turn = lookAt ? eng::Tween::LookAt(transform(), lookAt->position(), kTurnTime)
                           : eng::Tween::Value(0, 1, kTurnTime, {}, this);
        turn.OnComplete([self] {
            // If it is no longer tired when the turn ends, it must not fall asleep.
            if (self && self->imTired) self->Settled();
        });
    }
    SetBool(animator, "walking", false);
}

void Assistant::Settled() {
    if (sphereCollider) {
        // GoRest turned this collider off; it comes back with a wider radius, which Refill later
        // resets.
        sphereCollider->SetEnabled(true);
        sphereCollider->radius = kSleepRadius;
    }
    if (sleepyVFX) sleepyVFX->SetActive(true);
    asleep_ = true;
    // The rest runs for the first sleeper in a save: it reveals the donut cloud and shop and
    // queues the two views.
    if (SaveSystemManager::LoadField(SavedKeys::kReachedDonut, false)) return;
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->donutCloud) gm->donutCloud->SetActive(true);
    SaveSystemManager::SaveField(SavedKeys::kReachedDonut, true);
    if (!gm) return;
    // The shop opens now, not only at the next start, so the view below has something to show.
    if (gm->donutBuilding) gm->donutBuilding->SetActive(true);
    gm->transitionManager.DoTransition("Tired Assistant");
    gm->transitionManager.DoTransition("Donut Shop");
}

void Assistant::GoToMyTrigger(const eng::Vec3& defaultTrigger) {
    if (imTired) return;
    // With a budget of 3, the third job brings this to 0, and the next SendBack chooses the seat
    // over home.
    --actionPoints;
    // Tells Refilled to leave this walk alone when the wake-up ends.
    if (refilling_) jobWhileWaking_ = true;
    GoTo(defaultTrigger);
}

void Assistant::GoToStartPosition() {
    GoTo(startPosition);
}

void Assistant::GoRest() {
    // Set before the walk, so that further jobs are refused on the way and the arrival is treated
    // as going to sleep.
    imTired = true;
    if (sphereCollider) sphereCollider->SetEnabled(false);  // it triggers nothing on its way
    // Without a seat it is sent to where it stands and sleeps there.
    GoTo(chairSit ? chairSit->position() : transform().position());
}

void Assistant::OnTriggerEnter(eng::Collider& other) {
    if (imTired && other.gameObject().CompareTag("Player")) Feed();
}

void Assistant::Feed() {
    PlayerController* player = PlayerController::instance.get();
    if (!player || !player->collectPointBone) return;
    eng::Transform& hands = *player->collectPointBone;
    eng::Transform* donut = player->FindInHandPile("Donut");
    if (!donut) return;
    // Count and index are read before the donut leaves the pile, since reparenting changes both.
    const int n = hands.childCount();
    const int d = donut->siblingIndex();
    donut->SetParent(&transform(), true);
    // The items that lay above the donut settle one place down.
    for (int i = d; i <= n - 2; ++i) {
        eng::Transform& item = *hands.GetChild(i);
        const auto* slot = item.object().GetComponent<CarItem>();
        // With five items and the donut at index 2, the loop visits new indices 2 and 3, which
        // were 3 and 4, and moves them to heights of 3 and 4 offsets. An item without a CarItem
        // uses that type's default duration.
        eng::Tween::LocalMove(item, eng::Vec3(0, player->offsetOnStack * static_cast<float>(i + 1), 0),
                              slot ? slot->jumpDuration : CarItem().jumpDuration);
    }
    eng::Ref<Assistant> self(this);
    eng::Ref<eng::Object> eaten(donut->object());
    eng::Ref<PlayerController> feeder(player);
    // Waking waits for the one-second jump to finish. The assistant, donut and player are each
    // tested again, as any of them may be gone by then.
    eng::Tween::LocalJump(*donut, eng::Vec3(0, 1, 0), 1.0f, 1, 1.0f).OnComplete([self, eaten, feeder] {
        if (feeder && feeder->HandPileCount() == 0) feeder->HandsMove(false);
        if (GameManager* gm = GameManager::instance.get()) {
            if (eaten) gm->VFX_Manager.SpawnVfx("donut", eaten->transform().position());
            gm->hapticManager.PlayHaptic("MoneyPickUp");
        }
        if (eaten) eaten->world().Destroy(*eaten);
        if (self) self->Refill();
    });
}

void Assistant::Refill() {
    imTired = false;
    asleep_ = false;
    SetBool(animator, "tired", false);
    actionPoints = defaultActionPoints;
    if (sphereCollider) sphereCollider->radius = defaultRadius;
    // The agent must be on before the wake-up ends, so that a job given meanwhile can move the
    // worker.
    if (agent) agent->SetEnabled(true);
    if (sleepyVFX) sleepyVFX->SetActive(false);
    refilling_ = true;
    jobWhileWaking_ = false;
    eng::Ref<Assistant> self(this);
    // This tween to unit scale serves as the wake-up timer.
    eng::Tween::Scale(transform(), eng::Vec3(1), kWakeUpTime).OnComplete([self] {
        if (self) self->Refilled();
    });
    // The first donut in a save also hides the cloud and shows the police car.
    if (SaveSystemManager::LoadField(SavedKeys::kAchama, false)) return;
    SaveSystemManager::SaveField(SavedKeys::kAchama, true);
    if (GameManager* gm = GameManager::instance.get()) {
        if (gm->donutCloud) gm->donutCloud->SetActive(false);
        gm->transitionManager.DoTransition("Police Car");
    }
}

void Assistant::Refilled() {
    refilling_ = false;
    // A job given while it woke up stands; otherwise a police assistant goes back to its prisoners or home,
    // and the others stay until their next job.
    if (jobWhileWaking_ || !prisonerCollector) return;
    if (prisonerCollector->childCount() > 0 && additionalTrigger)
        GoTo(additionalTrigger->position());
    else
        GoToStartPosition();
}

}  // namespace game
