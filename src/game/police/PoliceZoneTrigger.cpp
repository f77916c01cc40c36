/*
 * Fills a ring while the player or a police assistant stands in the zone, then searches the car
 * parked there. Entering starts a timed fill whose completion calls Filled; enabling the zone, or
 * the player leaving, runs the ring back to zero within a frame. Filled reads searcher_, set by
 * the latest entry, to decide who receives the car's items, and ends by hiding the zone.
 */
#include "game/police/PoliceZoneTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"
#include "game/police/PrisonerEscort.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

constexpr const char* kFillAmount = "_Fill_Amount";

// Gives a duration above zero even when no time has passed: a deltaTime of 0 falls back to the
// fixed step.
float OneFrame(const eng::World& w) {
    return w.deltaTime() > 0 ? w.deltaTime() : static_cast<float>(w.fixedStep);
}

}  // namespace

void PoliceZoneTrigger::OnEnable() {
    TweenFill(0.0f, OneFrame(world()), false);
}

void PoliceZoneTrigger::TweenFill(float end, float duration, bool searchWhenFull) {
    eng::Material* ring = fill ? fill->material() : nullptr;
    if (!ring) return;
    // Ends the ring's earlier tween first, so a fill and an emptying never drive the same material
    // value together.
    eng::Tween::Kill(*ring);
    auto tween = eng::Tween::MaterialFloat(*ring, kFillAmount, end, duration);
    if (!searchWhenFull) return;
    // The tween can outlast this component, so the callback holds a Ref and tests it before
    // calling Filled.
    eng::Ref<PoliceZoneTrigger> self(this);
    tween.SetEase(eng::Ease::Linear).OnComplete([self] {
        if (self) self->Filled();
    });
}

void PoliceZoneTrigger::OnTriggerEnter(eng::Collider& other) {
    eng::Object& body = other.gameObject();
    if (!body.CompareTag("Player") && !body.CompareTag("A_Police")) return;
    searcher_ = eng::Ref<eng::Object>(body);
    TweenFill(1.0f, fillDuration, true);  // from where the ring stands, for the full duration
}

void PoliceZoneTrigger::OnTriggerExit(eng::Collider& other) {
    // An assistant stepping out does not cancel the search.
    if (!other.gameObject().CompareTag("Player")) return;
    TweenFill(0.0f, OneFrame(world()), false);
}

void PoliceZoneTrigger::Filled() {
    ++PlayStats::searches;
    if (TutorialController::IsAt(TutorialStep::SearchCar))
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::SearchCar);

    // The car is looked up when the ring is full, not on entry. With none there, the search still
    // counts and the zone still hides.
    Car* car = custom ? custom->carOnPoliceZone.get() : nullptr;
    const bool terrorist = car && car->carStatus == CarStatus::Terrorist;
    GameManager* gm = GameManager::instance.get();
    // The saved flag limits this view to the first terrorist car of a saved game.
    if (terrorist && !SaveSystemManager::LoadField(SavedKeys::kReachedPoliceCar2, false)) {
        if (gm && gm->donutCloud) gm->donutCloud->SetActive(true);
        SaveSystemManager::SaveField(SavedKeys::kReachedPoliceCar2, true);
        if (gm) gm->transitionManager.DoTransition("Police Car");
    }

    eng::Transform* collector = custom ? custom->policeZoneCollector.get() : nullptr;
    PrisonerEscort* assistant =
        searcher_ && searcher_->CompareTag("A_Police") ? searcher_->GetComponent<PrisonerEscort>() : nullptr;
    if (assistant) {
        if (car && collector) car->DropItems(*collector, assistant);
        // Points are tested before prisoners: after a terrorist car, an assistant with 2 points
        // left heads for additionalTrigger, one with 0 goes to rest.
        if (assistant->actionPoints == 0) {
            assistant->GoRest();
        } else if ((terrorist || assistant->EscortedCount() > 0) && assistant->additionalTrigger) {
            // Prisoners following it, from this car or an earlier one, are taken to the police car.
            assistant->GoTo(assistant->additionalTrigger->position());
        } else {
            assistant->GoToStartPosition();
        }
    } else if (car && collector) {
        car->DropItems(*collector, nullptr);
    }

    // The search is a single shot: the zone shows again for the next parked car.
    if (eng::Object* zone = gameObject().parentObject())
        zone->SetActive(false);
    else
        gameObject().SetActive(false);
}

}  // namespace game
