/*
 * Hands queued prisoners over to the police car one at a time while their leader stands in the
 * pad. Entering starts a routine for the player or the assistant; each pass looks at that leader's
 * line and starts a fill, and the fill's completion does the actual hand-over. Both routines share
 * one progress image and one trip count, so the count is checked before a fill and again when it
 * completes. Enabling the pad starts a new count.
 */
#include "game/police/CarPoliceTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/core/PlayStats.h"
#include "game/police/PoliceCar.h"
#include "game/police/Prisoner.h"
#include "game/police/PrisonerEscort.h"

namespace game {
namespace {

eng::Transform* PlayerLine() {
    return GameManager::instance ? GameManager::instance->prisonerCollect.get() : nullptr;
}

}  // namespace

void CarPoliceTrigger::OnEnable() {
    handedOver_ = 0;
}  // the car shows the pad at the start of each trip

void CarPoliceTrigger::OnStart() {
    if (auto* car = gameObject().GetComponentInParent<PoliceCar>()) policeCar = eng::Ref<PoliceCar>(car);
}

void CarPoliceTrigger::OnTriggerEnter(eng::Collider& other) {
    eng::Object& body = other.gameObject();
    if (body.CompareTag("Player")) {
        playerRoutine_ = StartRoutine(PlayerHandOver());
    } else if (body.CompareTag("A_Police")) {
        if (auto* assistant = body.GetComponent<PrisonerEscort>())
            assistantRoutine_ = StartRoutine(AssistantHandOver(eng::Ref<PrisonerEscort>(assistant)));
    }
}

void CarPoliceTrigger::OnTriggerExit(eng::Collider& other) {
    const eng::Object& body = other.gameObject();
    // A fill already running still completes and hands over its prisoner; only the next ones are off.
    if (body.CompareTag("Player")) {
        StopRoutine(playerRoutine_);
        ResetFill();
    } else if (body.CompareTag("A_Police")) {
        StopRoutine(assistantRoutine_);
        ResetFill();
    }
}

bool CarPoliceTrigger::TripFull() const {
    return policeCar && handedOver_ >= policeCar->targetAmount;
}

eng::Routine CarPoliceTrigger::PlayerHandOver() {
    while (policeCar) {
        eng::Transform* line = PlayerLine();
        if (!line || line->childCount() == 0) co_return;
        if (TripFull()) {
            gameObject().SetActive(false);
            co_return;
        }
        StartFill(eng::Ref<eng::Transform>(line), true);
        // The wait outlasts the fill by half a second, so the prisoner has left the line before
        // the next pass counts it: with a fill of 3 seconds, one pass takes 3.5.
        co_await eng::WaitSeconds(policeCar->fillDuration + 0.5f);
    }
}

eng::Routine CarPoliceTrigger::AssistantHandOver(eng::Ref<PrisonerEscort> assistant) {
    while (policeCar && assistant) {
        eng::Transform* line = assistant->prisonerCollector.get();
        if (!line || line->childCount() == 0) {
            assistant->GoToStartPosition();
            co_return;
        }
        if (TripFull()) {
            gameObject().SetActive(false);
            co_return;
        }
        StartFill(assistant->prisonerCollector, false);
        co_await eng::WaitSeconds(policeCar->fillDuration + 0.5f);
    }
}

void CarPoliceTrigger::StartFill(eng::Ref<eng::Transform> line, bool haptic) {
    // The hand-over hangs on the tween's completion, so without a fill image none takes place.
    if (!policeCar || !policeCar->fill) return;
    // The tween can outlive this pad, so the callback tests the reference before using it.
    eng::Ref<CarPoliceTrigger> self(this);
    eng::Tween::Fill(*policeCar->fill, 1.0f, policeCar->fillDuration).OnComplete([self, line, haptic] {
        if (self) self->HandOverLast(line.get(), haptic);
    });
}

void CarPoliceTrigger::HandOverLast(eng::Transform* line, bool haptic) {
    if (haptic && GameManager::instance) GameManager::instance->hapticManager.PlayHaptic("MoneyPickUp");
    ResetFill();
    // Another routine's fill may have emptied the line, or filled the trip, since this fill began.
    if (!line || line->childCount() == 0 || TripFull()) return;
    eng::Transform& last = *line->GetChild(line->childCount() - 1);
    Prisoner* prisoner = last.object().GetComponent<Prisoner>();
    // It leaves the line first, so the child count is already one lower when Imprison gets the
    // line.
    last.SetParent(nullptr, true);
    if (prisoner) prisoner->Imprison(*line);
    // Counts the hand-over itself, even for an object without a Prisoner component. With a target
    // of 4, the fourth one makes TripFull true and hides the pad.
    ++handedOver_;
    ++PlayStats::prisonersHandedOver;
    if (TripFull()) gameObject().SetActive(false);
}

void CarPoliceTrigger::ResetFill() {
    if (policeCar && policeCar->fill) policeCar->fill->fillAmount = 0;
}

}  // namespace game
