/*
 * Runs a fill tween while a body tagged "Player" or "A_Search" stands on the pad, and decides
 * about the scanner's current car when the fill completes. Entering starts the tween with Filled
 * as its completion; the player's leaving kills it, so no decision is made. Filled reaches the car
 * and the lane through the scanner found among the parents at start.
 */
#include "game/customs/DecisionTrigger.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"
#include "game/customs/LeaveOutTrigger.h"
#include "game/customs/Scanner.h"
#include "game/police/PrisonerEscort.h"

namespace game {
namespace {

float OneFrame(const eng::World& w) {
    // A zero delta time falls back to the fixed step, so the emptying tween gets a real duration.
    return w.deltaTime() > 0 ? w.deltaTime() : static_cast<float>(w.fixedStep);
}

}  // namespace

void DecisionTrigger::OnEnable() {
    if (!fill) return;
    eng::Tween::Kill(fill.get());
    eng::Tween::Fill(*fill, 0.0f, OneFrame(world()));
}

void DecisionTrigger::OnStart() {
    if (auto* owner = gameObject().GetComponentInParent<Scanner>()) scanner = eng::Ref<Scanner>(owner);
}

void DecisionTrigger::OnTriggerEnter(eng::Collider& other) {
    const eng::Object& body = other.gameObject();
    const bool bySearch = body.CompareTag("A_Search");
    if (!bySearch && !body.CompareTag("Player")) return;
    if (!fill) return;
    eng::Tween::Kill(fill.get());
    eng::Ref<DecisionTrigger> self(this);
    // Null for the player, which makes Filled skip SendBack.
    eng::Ref<PrisonerEscort> search(bySearch ? body.GetComponent<PrisonerEscort>() : nullptr);
    eng::Tween::Fill(*fill, 1.0f, fillDuration).SetEase(eng::Ease::Linear).OnComplete([self, search] {
        if (self) self->Filled(search.get());
    });
}

void DecisionTrigger::Filled(PrisonerEscort* searchAssistant) {
    if (!scanner) return;
    // Unlike the panel's buttons this path plays no haptic, leaves the scanner as it is and the tutorial
    // alone.
    if (Car* car = scanner->CurrentCar()) {
        // No sends the car to the police zone, Yes to the exit. CurrentCar is null for a train or
        // ship, and then only the lane's cleanup below runs.
        if (triggerType == TriggerType::No)
            car->PoliceZoneCoroutine();
        else
            car->StartExitCoroutine();
    }
    if (scanner->model)
        if (auto* renderer = scanner->model->object().GetComponent<eng::MeshRenderer>())
            renderer->SetEnabled(true);
    if (Customs* lane = scanner->custom.get()) {
        if (lane->customsCamera) lane->customsCamera->SetPriority(0);
        if (lane->leaveOutTrigger) lane->leaveOutTrigger->gameObject().SetActive(false);
        if (lane->decisionTrigger) lane->decisionTrigger->SetActive(false);
    }
    if (searchAssistant) searchAssistant->SendBack();
}

void DecisionTrigger::OnTriggerExit(eng::Collider& other) {
    // An assistant's exit is ignored, so its fill runs on to the decision.
    if (!other.gameObject().CompareTag("Player") || !fill) return;
    eng::Tween::Kill(fill.get());
    eng::Tween::Fill(*fill, 0.0f, OneFrame(world()));
}

}  // namespace game
