/*
 * Reacts to the player's collider crossing the wagon's volume, using the wagon and train that
 * OnStart finds among the ancestors. Entering raises the inside camera's priority; leaving lowers
 * it and, if the train is not departing and AnyBadAboard is false, releases the train.
 */
#include "game/vessels/WagonEnter.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerController.h"
#include "game/vessels/Train.h"
#include "game/vessels/Wagon.h"

namespace game {

void WagonEnter::OnStart() {
    const eng::Object* parent = gameObject().parentObject();
    if (auto* owner = parent ? parent->GetComponentInParent<Wagon>() : nullptr)
        wagon = eng::Ref<Wagon>(owner);
    // Without a wagon this lookup is skipped, and both trigger handlers then return early.
    if (wagon)
        if (const eng::Object* up = wagon->gameObject().parentObject())
            if (auto* t = up->GetComponentInParent<Train>()) train = eng::Ref<Train>(t);
}

void WagonEnter::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !wagon || !wagon->wagonCam) return;
    eng::VirtualCamera& cam = *wagon->wagonCam;
    cam.SetPriority(kInsidePriority);
    if (!cam.follow) {
        eng::Ref<eng::Transform> player(other.transform());
        cam.follow = player;
        cam.lookAt = player;
    }
}

void WagonEnter::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !wagon) return;
    // Lowered before the checks below, so the view leaves the wagon even while bad passengers
    // remain aboard.
    if (wagon->wagonCam) wagon->wagonCam->SetPriority(0);
    // Stepping out again after the search, or after the police took the prisoners, sends nothing twice.
    if (!train || train->departing()) return;
    if (wagon->AnyBadAboard()) return;
    train->doneSearching = true;
    wagon->CloseDoors(1);
    train->trainStatus = TrainStatus::Good;
    train->StartExitRoad(false);
}

}  // namespace game
