#include "game/customs/Scanner.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/camera/Fader.h"
#include "game/core/GameManager.h"
#include "game/customs/Car.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/LeaveOutTrigger.h"
#include "game/customs/ScanControl.h"
#include "game/customs/ScannerTrigger.h"
#include "game/customs/ScannerVisual.h"
#include "game/staff/Assistant.h"
#include "game/tutorial/TutorialController.h"
#include "game/vessels/Konteineri.h"
#include "game/vessels/Passenger.h"
#include "game/vessels/Ship.h"
#include "game/vessels/Train.h"
#include "game/vessels/Wagon.h"

namespace game {
namespace {

void ShowHint(eng::Button* button) {
    if (!button) return;
    if (eng::Object* hint = button->gameObject().Child(1)) hint->SetActive(true);
}

void EnableScan(eng::Object* scanned) {
    if (!scanned) return;
    if (auto* scan = scanned->GetComponent<ScanControl>()) scan->SetEnabled(true);
}

}  // namespace

void Scanner::OnStart() {
    if (auto* lane = gameObject().GetComponentInParent<Customs>()) custom = eng::Ref<Customs>(lane);
    if (custom && custom->decisionTrigger) custom->decisionTrigger->SetActive(false);
    if (panel) panel->SetActive(false);
    if (noImageSign) noImageSign->SetActive(false);
}

void Scanner::OnTriggerEnter(eng::Collider& other) {
    eng::Object& body = other.gameObject();
    if (body.CompareTag("Car")) {
        Car* car = body.GetComponent<Car>();
        if (!car) return;
        currentCar = eng::Ref<Car>(car);
        if (custom) custom->carOnScanner = currentCar;
    } else if (body.CompareTag("Train")) {
        Train* train = body.GetComponent<Train>();
        if (!train) return;
        currentTrain = eng::Ref<Train>(train);
        if (custom) custom->trainOnScanner = currentTrain;
    } else if (body.CompareTag("Ship")) {
        Ship* ship = body.GetComponent<Ship>();
        // A searched ship turns its volume solid as it sets off, which meets the scanner again: it is not
        // armed for (nor scanned by an assistant) while it sails out, or the lane waits on it for good.
        if (!ship || ship->Leaving()) return;
        currentShip = eng::Ref<Ship>(ship);
        if (custom) custom->shipOnScanner = currentShip;
    } else {
        // Every other body is ignored.
        return;
    }
    StartRoutine(Arm());
}

eng::Routine Scanner::Arm() {
    co_await eng::WaitUntil([this] { return !custom || !custom->onHold; });
    if (!custom) co_return;
    if (scannerTrigger) scannerTrigger->gameObject().SetActive(true);
    if (!custom->searchAssistant || !scannerTrigger) co_return;
    eng::Ref<ScannerTrigger> pad = scannerTrigger;
    eng::Ref<PrisonerEscort> search(custom->searchAssistant);
    StartRoutine(DispatchWhenReady(
        search, [search] { return search && search->ReadyForWork(); },
        [pad] { return pad && pad->gameObject().activeSelf(); }));
}

void Scanner::StartScanningCoroutine(bool assistant) {
    StartRoutine(StartScanning(assistant));
}

void Scanner::SwitchCarFeedOn(Car& car) {
    if (car.carStatus == CarStatus::Terrorist) {
        // A terrorist car shows nothing on the x-ray; the sign tells the player the scan did run.
        if (noImageSign) noImageSign->SetActive(true);
        return;
    }
    EnableScan(car.activeCar.get());
    for (auto& slot : car.carItems)
        if (slot) EnableScan(slot->shownItem.get());
}

eng::Routine Scanner::StartScanning(bool assistantOrNot) {
    if (!custom || !GameManager::instance) co_return;
    const float scanSeconds = GameManager::instance->scanTime;
    custom->onHold = true;
    if (panel) panel->SetActive(true);

    switch (custom->type) {
        case CustomType::Cars:
            if (currentCar) SwitchCarFeedOn(*currentCar);
            break;
        case CustomType::Trains:
            if (currentTrain) SwitchTrainFeedOn(*currentTrain, assistantOrNot);
            break;
        case CustomType::Ships:
            if (currentShip) SwitchShipFeedOn(*currentShip);
            break;
    }

    if (model && pointA) {
        eng::Ref<Scanner> self(this);
        eng::Tween::Move(*model, pointA->position(), scanSeconds * 0.3f)
            .SetEase(eng::Ease::Linear)
            .OnComplete([self, assistantOrNot] {
                if (!self) return;
                if (!assistantOrNot && self->model) self->model->object().SetActive(false);
                if (self->currentShip && self->model) self->model->object().SetActive(true);
                if (self->panel) self->panel->SetActive(false);
            });
    }

    if (assistantOrNot) {
        co_await eng::WaitSeconds(scanSeconds * 0.5f + 0.1f);
        if (!custom) co_return;
        switch (custom->type) {
            case CustomType::Cars:
                // Smugglers and terrorists alike are turned away.
                if (currentCar && currentCar->carStatus == CarStatus::Good)
                    custom->Accept();
                else
                    custom->Reject();
                break;
            case CustomType::Trains:
                if (currentTrain && currentTrain->trainStatus == TrainStatus::Good)
                    custom->Accept();
                else
                    custom->Reject();
                break;
            case CustomType::Ships:
                if (currentShip && currentShip->shipStatus == ShipStatus::Good)
                    custom->Accept();
                else
                    custom->Reject();
                break;
        }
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
    switch (custom->type) {
        case CustomType::Cars: {
            // A bad car let through may already be gone at its exit: there is nothing left to clear then.
            Car* car = currentCar.get();
            if (car && !car->gameObject().destroyed()) ClearCar(*car);
            break;
        }
        case CustomType::Trains: {
            // A bad train let through may already be gone at its exit.
            Train* train = custom->trainOnScanner.get();
            if (train && !train->gameObject().destroyed())
                if (Wagon* wagon = train->FirstWagon(); wagon && wagon->fader) wagon->fader->Fade(0);
            break;
        }
        case CustomType::Ships:
            // A ship let through with contraband may be gone already, and captured cargo has flown away.
            if (Ship* ship = currentShip.get(); ship && !ship->gameObject().destroyed())
                for (auto& container : ship->containersList)
                    if (container)
                        for (auto& slot : container->carItems)
                            if (slot) Clear(slot->shownItem.get());
            break;
    }
}

void Scanner::SwitchShipFeedOn(Ship& ship) {
    auto enable = [](eng::Object* part) {
        if (!part) return;
        if (auto* visual = part->GetComponent<ScannerVisual>()) visual->SetEnabled(true);
    };
    for (auto& container : ship.containersList) {
        if (!container) continue;
        enable(container->activeModel.get());
        for (auto& door : container->doors)
            if (door) enable(&door->object());
        enable(container->roof.get());
    }
}

void Scanner::SwitchTrainFeedOn(Train& train, bool assistant) {
    for (auto& part : train.trainParts)
        if (part) part->SetEnabled(true);
    Wagon* wagon = train.FirstWagon();
    if (!wagon) return;
    for (auto& p : wagon->passengers)
        if (p && !p->gameObject().destroyed() && p->weapon) EnableScan(p->weapon->shownItem.get());
    // The player sees inside; the search assistant does not need to.
    if (!assistant && wagon->fader) wagon->fader->Fade(1);
    wagon->Scan();
}

void Scanner::ClearCar(Car& car) {
    Clear(car.activeCar.get());
    if (car.carStatus == CarStatus::Terrorist) {
        const int n = car.gameObject().childCount();
        if (eng::Object* body = n > 0 ? car.gameObject().Child(n - 1) : nullptr) {
            const ScanControl* bodyScan = body->GetComponent<ScanControl>();
            const int index = bodyScan ? bodyScan->materialIndex : 0;
            Clear(body->Child(0), index);
            Clear(body->Child(1), index);
        }
    } else {
        for (auto& slot : car.carItems)
            if (slot) Clear(slot->shownItem.get());
    }
    Clear(car.bombProp.get());
}

void Scanner::Clear(eng::Object* scanned) {
    if (!scanned) return;
    if (auto* scan = scanned->GetComponent<ScanControl>()) Clear(scanned, scan->materialIndex);
}

void Scanner::Clear(eng::Object* mesh, int materialIndex) {
    if (!mesh) return;
    if (auto* scan = mesh->GetComponent<ScanControl>()) scan->SetEnabled(false);
    if (auto* renderer = mesh->GetComponent<eng::MeshRenderer>())
        if (eng::Material* m = renderer->material(materialIndex))
            m->SetFloat("origin", ScanControl::kPlainOrigin);
}

}  // namespace game
