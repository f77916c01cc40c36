/*
 * Handles the wagon's seated passengers as a group: it reports a bad one to the train, lights
 * their luggage during a scan, and opens the doors for a search. Scan exposes the passengers one
 * after another and switches on the capture volume of the bad ones, which lets the player catch
 * them. OpenDoors starts SearchRoutine, which either points the player to the bad passengers or
 * hands them to a hired police assistant and has the lane accept the train. The passenger list is
 * not trimmed after captures, so loops test Exists, again after a wait if they go on using the
 * passenger.
 */
#include "game/vessels/Wagon.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/police/PrisonerEscort.h"
#include "game/staff/Assistant.h"
#include "game/vessels/Passenger.h"
#include "game/vessels/Train.h"

namespace game {
namespace {

// Caught and police-searched passengers are destroyed while the wagon's list still names them.
bool Exists(const eng::Ref<Passenger>& p) {
    return p && !p->gameObject().destroyed();
}

bool Exists(const eng::Ref<CarItem>& item) {
    return item && !item->gameObject().destroyed();
}

PrisonerEscort* PoliceAssistantOf(const Customs& lane) {
    return lane.policeAssistant.get();
}

// The weapon is a child of the luggage, so it swings with the luggage's punch on top of its own.
void PunchLuggage(CarItem& weapon) {
    const eng::Vec3 punch(0.2f);
    eng::Tween::PunchScale(weapon.transform(), punch, 0.3f, 10, 1);
    if (eng::Transform* luggage = weapon.transform().parent())
        eng::Tween::PunchScale(*luggage, punch, 0.3f, 10, 1);
}

// The luggage's second material carries the x-ray plane that lights it.
eng::Material* LuggageMaterial(CarItem& weapon) {
    auto* renderer = weapon.gameObject().GetComponentInParent<eng::MeshRenderer>();
    return renderer ? renderer->material(1) : nullptr;
}

}  // namespace

void Wagon::OnStart() {
    if (const eng::Object* parent = gameObject().parentObject())
        if (auto* owner = parent->GetComponentInParent<Train>()) train = eng::Ref<Train>(owner);
    passengers.clear();
    if (passengerParent)
        for (eng::Transform* seat : passengerParent->children())
            if (auto* p = seat->object().GetComponent<Passenger>()) passengers.emplace_back(p);
    StartRoutine(DecideTrainStatus());
}

eng::Routine Wagon::DecideTrainStatus() {
    co_await eng::WaitEndOfFrame();  // every passenger has decided by now
    // A wagon reports Bad here but not Good, so several wagons can finish in any order without one
    // clearing another's finding.
    if (train && AnyBadAboard()) train->trainStatus = TrainStatus::Bad;
}

bool Wagon::AnyBadAboard() const {
    // Passengers already turned into prisoners are skipped, so the answer becomes false once the
    // last bad one has been taken.
    for (const auto& p : passengers)
        if (Exists(p) && p->passengerType == PassengerType::Bad) return true;
    return false;
}

void Wagon::Scan() {
    StartRoutine(ScanRoutine());
}

void Wagon::ResetScan() {
    StartRoutine(ResetScanRoutine());
}

eng::Routine Wagon::ScanRoutine() {
    // A copy: captures during the scan may shorten nothing here, but they do destroy passengers.
    const std::vector<eng::Ref<Passenger>> seated = passengers;
    for (const auto& p : seated) {
        if (!Exists(p)) continue;
        if (Exists(p->weapon)) {
            PunchLuggage(*p->weapon);
            if (eng::Material* m = LuggageMaterial(*p->weapon))
                eng::Tween::MaterialFloat(*m, "origin", kLitOrigin, 1.0f);
        }
        // The pace of the scan: ten passengers take 4 s. Lighting takes 1 s, so neighbouring
        // pieces of luggage overlap as they light up.
        co_await eng::WaitSeconds(0.4);
        if (!Exists(p)) continue;
        // Set before the capsule is switched on, because Passenger ignores a player entering while
        // it is not exposed.
        p->exposed = true;
        if (p->passengerType == PassengerType::Bad && p->capsule) p->capsule->SetEnabled(true);
    }
}

eng::Routine Wagon::ResetScanRoutine() {
    // Changes the luggage but not exposed or the capsules, so bad passengers found by the scan can
    // still be caught afterwards.
    const std::vector<eng::Ref<Passenger>> seated = passengers;
    for (const auto& p : seated) {
        if (!Exists(p)) continue;
        if (Exists(p->weapon)) {
            PunchLuggage(*p->weapon);
            // The bad ones' luggage stays lit.
            if (p->passengerType == PassengerType::Good)
                if (eng::Material* m = LuggageMaterial(*p->weapon))
                    eng::Tween::MaterialFloat(*m, "origin", kDimOrigin, 1.0f);
        }
        co_await eng::WaitSeconds(0.4);
    }
}

void Wagon::OpenDoors(float delay) {
    Customs* lane = train ? train->myCustom.get() : nullptr;
    // Without a train or a lane the assistant is null, which leaves the search to the player.
    OpenDoors(delay, lane ? PoliceAssistantOf(*lane) : nullptr);
}

void Wagon::OpenDoors(float delay, PrisonerEscort* policeAssistant) {
    const bool police = policeAssistant && policeAssistant->hired();
    if (!police && train && train->enterCollider) train->enterCollider->SetIsTrigger(true);  // walk in
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (!doors[i]) continue;
        // The first door slides towards negative z and any other towards positive z, so a pair
        // parts in the middle. An empty entry is skipped but keeps its index, so the remaining
        // door still goes its own way.
        eng::Tween::LocalMove(*doors[i], eng::Vec3(0, 0, i == 0 ? -kDoorSlide : kDoorSlide), kDoorSeconds)
            .SetDelay(delay)
            .SetEase(eng::Ease::OutBounce);
    }
    StartRoutine(SearchRoutine(delay, eng::Ref<PrisonerEscort>(policeAssistant)));
}

void Wagon::CloseDoors(float delay) {
    for (auto& door : doors) {
        if (!door) continue;
        // Closed means local position zero, so the doors have to be placed in the scene with that
        // as their shut position.
        eng::Tween::LocalMove(*door, eng::Vec3(0), kDoorSeconds)
            .SetDelay(delay)
            .SetEase(eng::Ease::OutBounce);
    }
}

eng::Routine Wagon::SearchRoutine(float delay, eng::Ref<PrisonerEscort> policeAssistant) {
    co_await eng::WaitSeconds(delay + kDoorSeconds);
    // Tested again because the assistant may have gone or lost its hired state while the doors
    // were opening. The player's branch just shows the pointers; from there the passengers' own
    // triggers do the work.
    if (!policeAssistant || !policeAssistant->hired()) {
        for (const auto& p : passengers)
            if (Exists(p) && p->passengerType == PassengerType::Bad && p->indicator)
                p->indicator->SetActive(true);
        co_return;
    }

    const std::vector<eng::Ref<Passenger>> seated = passengers;
    for (const auto& p : seated) {
        if (!Exists(p)) continue;
        if (p->passengerType == PassengerType::Bad) {
            if (train && train->enterCollider) train->enterCollider->SetIsTrigger(false);
            // There is no wait inside this loop, so all the bad passengers are replaced in one go,
            // with the same assistant to follow.
            p->BecomePrisoner(policeAssistant.get());
        } else if (p->canvasGroup) {
            // A good passenger rides on without its capture display.
            if (eng::Object* display = p->canvasGroup->gameObject().parentObject()) world().Destroy(*display);
        }
    }
    co_await eng::WaitSeconds(3);
    if (!train) co_return;
    // Has to come before Accept: a train departing while still marked Bad would smash through the
    // lane instead of paying.
    train->trainStatus = TrainStatus::Good;
    if (train->myCustom) train->myCustom->Accept();
    CloseDoors(0);
    co_await eng::WaitSeconds(2);
    if (policeAssistant && policeAssistant->myTrigger)
        policeAssistant->GoToMyTrigger(policeAssistant->myTrigger->position());
}

}  // namespace game
