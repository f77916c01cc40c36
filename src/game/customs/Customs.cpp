/*
 * A lane runs as a chain of routines: enabling it hides the road and starts the reveal, and the
 * end of the reveal starts the loop that creates vehicles under carLine. That loop is governed by
 * state other code changes: currentNumber, which vehicles raise and lower themselves, and broken,
 * which a smashed barrier sets. A decision enters through Accept or Reject, which reset the
 * scanner, settle the tutorial, hand the verdict to the scanned vehicle and close the panel. What
 * the verdict means is left to the vehicle's own override.
 */
#include "game/customs/Customs.h"

#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/analytics/TandrelEventsManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayStats.h"
#include "game/customs/Car.h"
#include "game/customs/LeaveOutTrigger.h"
#include "game/customs/RepairTrigger.h"
#include "game/customs/Scanner.h"
#include "game/customs/SchlagAnimations.h"
#include "game/customs/Vehicle.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

// Does nothing for a missing button or one without a second child, so callers need no check.
void ShowHint(eng::Button* button, bool shown) {
    if (!button) return;
    if (eng::Object* hint = button->gameObject().Child(1)) hint->SetActive(shown);
}

void PlayDecisionHaptic() {
    if (GameManager::instance) GameManager::instance->hapticManager.PlayHaptic("MoneyPickUp");
}

}  // namespace

void Customs::OnEnable() {
    // The road is hidden and revealed again every time the lane opens.
    if (roads)
        for (eng::Transform* piece : roads->transform().children()) piece->object().SetActive(false);
    StartRoutine(BuildRoad());
}

void Customs::OnStart() {
    StartRoutine(StartUp());
}

eng::Routine Customs::BuildRoad() {
    // A lane without a parent goes straight on; otherwise the road stays hidden until the parent
    // is switched on.
    co_await eng::WaitUntil([this] {
        const eng::Object* parent = gameObject().parentObject();
        return !parent || parent->activeSelf();
    });
    // The random pause of up to a second keeps lanes enabled together from revealing in step.
    co_await eng::WaitSeconds(world().random().Range(0.0f, 1.0f));
    // Pieces appear from the last child to the first. Without roads the index starts at -1, so the
    // loop is skipped and vehicles still come.
    for (int i = roads ? roads->childCount() - 1 : -1; i >= 0; --i) {
        // The reference is tested again on each pass because the object can be destroyed during
        // the wait.
        if (!roads) break;
        if (eng::Object* piece = roads->Child(i)) piece->SetActive(true);
        co_await eng::WaitSeconds(buildInterval);
    }
    StartRoutine(SpawnVehicles());
}

eng::Routine Customs::SpawnVehicles() {
    co_await eng::WaitEndOfFrame();
    co_await eng::WaitSeconds(world().random().Range(1.0f, 5.0f));
    while (GameManager::instance) {
        GameManager& gm = *GameManager::instance;
        // The count is raised by the vehicle's own start a frame later; with a spawn interval longer than
        // a frame the line never holds more than maxCar.
        const eng::Object* prefab = type == CustomType::Cars     ? gm.carPrefab.get()
                                    : type == CustomType::Trains ? gm.trainPrefab.get()
                                                                 : gm.shipPrefab.get();
        // currentNumber doubles as the place the next vehicle will take: with maxCar 5 and a count
        // of 4, one more is created for place 4, and the count of 5 then stops creation.
        if (currentNumber < maxCar && !broken && PlaceFree(currentNumber) && prefab && carLine) {
            const eng::Vec3 at = carSpawnPoint ? carSpawnPoint->position() : carLine->position();
            eng::Object& created =
                world().Instantiate(*prefab, at, eng::Quat(1, 0, 0, 0), &carLine->object());
            // The lane is set straight after creation so that it is known by the time the
            // vehicle's start runs, a frame later.
            if (Vehicle* vehicle = created.GetComponent<Vehicle>())
                vehicle->myCustom = eng::Ref<Customs>(this);
        }
        co_await eng::WaitSeconds(gm.carSpawnRate);
    }
}

eng::Routine Customs::StartUp() {
    co_await eng::WaitEndOfFrame();
    PlayStats::laneOpened[gameObject().name()] = world().time();
    if (TandrelEventsManager::instance) {
        TandrelEventsManager::instance->CustomEvent_GA(gameObject().name(), 0);
        TandrelEventsManager::instance->CustomEvent_Tandrel(gameObject().name(), 0);
    }
    // Fixed here: a later income upgrade changes what the pile gains, not the lane's bundle count.
    if (GameManager::instance) fee = GameManager::instance->incomeValue;
}

bool Customs::PlaceFree(int place) const {
    // Trains and ships skip the distance test, leaving only the count and the broken flag to hold
    // them back.
    if (type != CustomType::Cars || !carLine || !GameManager::instance) return true;
    // A car still waiting to move up from that place would be driven into by the new one; a car already
    // moving up is out of the way by the time the new one arrives, as both drives take as long.
    const float spacing = GameManager::instance->offsetBetweenCars;
    // With a spacing of 4, place 2 lies at z 8: a standing car at z 11 blocks it (3 < 4), one at z
    // 12 does not.
    for (int i = 0; i < carLine->childCount(); ++i) {
        const eng::Transform& car = *carLine->GetChild(i);
        if (eng::Tween::IsTweening(car)) continue;
        if (std::abs(car.localPosition().z - spacing * static_cast<float>(place)) < spacing) return false;
    }
    return true;
}

Car* Customs::CarAt(int index) const {
    if (!carLine || index < 0 || index >= carLine->childCount()) return nullptr;
    return carLine->GetChild(index)->object().GetComponent<Car>();
}

// The scan step is tested before the accept step, so if completing the first moves the tutorial to
// the second, one press completes both.
void Customs::Accept() {
    PlayDecisionHaptic();
    if (scanner) scanner->StartResetScanner();
    if (TutorialController::IsAt(TutorialStep::ScanFirstCar))
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::ScanFirstCar);
    if (TutorialController::IsAt(TutorialStep::AcceptFirstCar)) {
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::AcceptFirstCar);
        if (buttonNo) buttonNo->interactable = true;
        // Leaves No as the only choice for the next car; the reject step in Reject turns both
        // buttons on again.
        if (buttonYes) buttonYes->interactable = false;
        ShowHint(buttonYes.get(), false);
    }
    // The vehicle is read after the scanner reset has been started, so StartResetScanner must not
    // clear it before returning.
    if (scanner && scanner->vehicle) scanner->vehicle->Accepted();
    HideUI();
    ++PlayStats::vehiclesHandled;
    ++PlayStats::accepted;
    PlayStats::LaneHandled(gameObject().name(), world().time());
}

void Customs::Reject() {
    PlayDecisionHaptic();
    if (scanner) scanner->StartResetScanner();
    if (TutorialController::IsAt(TutorialStep::ScanSecondCar))
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::ScanSecondCar);
    if (TutorialController::IsAt(TutorialStep::RejectSecondCar)) {
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::RejectSecondCar);
        if (buttonYes) buttonYes->interactable = true;
        if (buttonNo) buttonNo->interactable = true;
        ShowHint(buttonNo.get(), false);
    }
    if (scanner && scanner->vehicle) scanner->vehicle->Rejected();
    HideUI();
    ++PlayStats::vehiclesHandled;
    ++PlayStats::rejected;
    PlayStats::LaneHandled(gameObject().name(), world().time());
}

void Customs::ShowUI() {
    if (customsUI) customsUI->SetActive(true);
}

void Customs::HideUI() {
    if (customsCamera) customsCamera->SetPriority(0);
    if (leaveOutTrigger) leaveOutTrigger->gameObject().SetActive(false);
    if (customsUI) customsUI->SetActive(false);
}

// The flag is inverted: true makes the button unusable, false usable.
void Customs::DisableButton(eng::Button& btn, bool status) {
    btn.interactable = !status;
}

// Angles are absolute local yaws, so repeating a call does not turn the leaves further. A missing
// leaf keeps its index: without leaf 0, leaf 1 still takes laterLeaves.
void Customs::SwingGates(float firstLeaf, float laterLeaves) {
    for (std::size_t i = 0; i < gateDoors.size(); ++i) {
        if (!gateDoors[i]) continue;
        eng::Tween::LocalRotate(*gateDoors[i], eng::Vec3(0, i == 0 ? firstLeaf : laterLeaves, 0), 0.7f)
            .SetEase(eng::Ease::OutBounce);
    }
}

void Customs::OpenGates() {
    SwingGates(180.0f, -180.0f);
}

void Customs::CloseGates() {
    SwingGates(-90.0f, 90.0f);
}

// True shows the broken track and hides the intact rails; false, used after a repair, does the
// opposite.
void Customs::RailsHide(bool showOrHide) {
    if (brokenRoads) brokenRoads->SetActive(showOrHide);
    for (auto& rail : railsToHide)
        if (rail) rail->SetActive(!showOrHide);
}

void Customs::StartBreakCoroutine() {
    StartRoutine(BreakRoutine());
}

eng::Routine Customs::BreakRoutine() {
    broken = true;
    if (repairTrigger) repairTrigger->gameObject().SetActive(true);
    if (schlagAnimations) schlagAnimations->Break();
    co_await eng::WaitUntil([this] { return !broken; });  // only the repair pad clears it
    if (type == CustomType::Trains) RailsHide(false);
    broken = false;
    onHold = false;
    if (type != CustomType::Cars) co_return;
    // Sends the car at child index i to place i, closing gaps from the front: four cars set off at
    // 0, 0.2, 0.4 and 0.6 seconds. The count and the child are read afresh on each pass, since the
    // line can change during the waits.
    for (int i = 0; i < currentNumber; ++i) {
        if (Car* car = CarAt(i)) car->MoveToNextLine(i);
        co_await eng::WaitSeconds(0.2);
    }
}

}  // namespace game
