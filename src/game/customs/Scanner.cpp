#include "game/customs/Scanner.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"
#include "game/customs/LeaveOutTrigger.h"
#include "game/customs/ScannerTrigger.h"
#include "game/customs/Vehicle.h"
#include "game/staff/Assistant.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

// The hint is the button's second child; a button with fewer children shows none.
void ShowHint(eng::Button* button) {
    if (!button) return;
    if (eng::Object* hint = button->gameObject().Child(1)) hint->SetActive(true);
}

}  // namespace

void Scanner::OnStart() {
    if (auto* lane = gameObject().GetComponentInParent<Customs>()) custom = eng::Ref<Customs>(lane);
    if (custom && custom->decisionTrigger) custom->decisionTrigger->SetActive(false);
    if (panel) panel->SetActive(false);
    if (noImageSign) noImageSign->SetActive(false);
}

Car* Scanner::CurrentCar() const {
    return dynamic_cast<Car*>(vehicle.get());
}

void Scanner::OnTriggerEnter(eng::Collider& other) {
    eng::Object& body = other.gameObject();
    // Every other body is ignored.
    if (!body.CompareTag("Car") && !body.CompareTag("Train") && !body.CompareTag("Ship")) return;
    Vehicle* arrived = body.GetComponent<Vehicle>();
    // A searched ship turns its volume solid as it sets off, which meets the scanner again: it is not
    // armed for (nor scanned by an assistant) while it sails out, or the lane waits on it for good.
    if (!arrived || !arrived->ReadyForScan()) return;
    vehicle = eng::Ref<Vehicle>(arrived);
    StartRoutine(Arm());
}

eng::Routine Scanner::Arm() {
    // A missing lane also ends the wait, otherwise the routine would never finish; the next line
    // then stops it.
    co_await eng::WaitUntil([this] { return !custom || !custom->onHold; });
    if (!custom) co_return;
    if (scannerTrigger) scannerTrigger->gameObject().SetActive(true);
    if (!custom->searchAssistant || !scannerTrigger) co_return;
    // Both conditions run in later frames, so they capture refs and test them each time. The
    // second one ties the dispatch to the pad still being active.
    eng::Ref<ScannerTrigger> pad = scannerTrigger;
    eng::Ref<PrisonerEscort> search(custom->searchAssistant);
    StartRoutine(DispatchWhenReady(
        search, [search] { return search && search->ReadyForWork(); },
        [pad] { return pad && pad->gameObject().activeSelf(); }));
}

void Scanner::StartScanningCoroutine(bool assistant) {
    StartRoutine(StartScanning(assistant));
}

eng::Routine Scanner::StartScanning(bool assistantOrNot) {
    if (!custom || !GameManager::instance) co_return;
    const float scanSeconds = GameManager::instance->scanTime;
    custom->onHold = true;
    if (panel) panel->SetActive(true);

    // Nothing to see (a terrorist's shielded van): the sign tells the player the scan did run.
    if (vehicle && !vehicle->XrayOn(assistantOrNot) && noImageSign) noImageSign->SetActive(true);

    if (model && pointA) {
        eng::Ref<Scanner> self(this);
        eng::Tween::Move(*model, pointA->position(), scanSeconds * 0.3f)
            .SetEase(eng::Ease::Linear)
            .OnComplete([self, assistantOrNot] {
                if (!self) return;
                if (!assistantOrNot && self->model) self->model->object().SetActive(false);
                if (self->vehicle && self->vehicle->KeepsArchShown() && self->model)
                    self->model->object().SetActive(true);
                if (self->panel) self->panel->SetActive(false);
            });
    }

    if (assistantOrNot) {
        co_await eng::WaitSeconds(scanSeconds * 0.5f + 0.1f);
        if (!custom) co_return;
        // Smugglers and terrorists alike are turned away.
        if (vehicle && vehicle->Clean())
            custom->Accept();
        else
            custom->Reject();
        co_return;
    }

    // With the player the decision comes from the panel's buttons, or from walking away.
    if (TutorialController::IsAt(TutorialStep::ScanFirstCar)) {
        if (custom->buttonNo) custom->DisableButton(*custom->buttonNo, true);
        ShowHint(custom->buttonYes.get());
    }
    if (TutorialController::IsAt(TutorialStep::ScanSecondCar)) ShowHint(custom->buttonNo.get());
    if (custom->customsCamera) custom->customsCamera->SetPriority(1);
    custom->ShowUI();
    if (custom->leaveOutTrigger) custom->leaveOutTrigger->gameObject().SetActive(true);
}

void Scanner::StartResetScanner() {
    StartRoutine(ResetScanner());
}

eng::Routine Scanner::ResetScanner() {
    if (model) {
        model->object().SetActive(true);
        eng::Tween::Kill(*model);
        if (pointReset)
            eng::Tween::Move(*model, pointReset->position(), resetTime).SetEase(eng::Ease::Linear);
    }
    if (panel) panel->SetActive(false);
    if (noImageSign) noImageSign->SetActive(false);
    co_await eng::WaitSeconds(resetTime - 0.01f);
    if (!custom) co_return;
    // A bad vehicle let through may already be gone at its exit: there is nothing left to clear then.
    if (Vehicle* v = vehicle.get(); v && !v->gameObject().destroyed()) v->XrayOff();
}

}  // namespace game
