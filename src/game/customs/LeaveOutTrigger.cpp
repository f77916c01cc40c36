#include "game/customs/LeaveOutTrigger.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "game/customs/Customs.h"
#include "game/customs/Scanner.h"
#include "game/customs/Vehicle.h"

namespace game {

void LeaveOutTrigger::OnStart() {
    if (auto* lane = gameObject().GetComponentInParent<Customs>()) customs = eng::Ref<Customs>(lane);
    gameObject().SetActive(false);  // shown when the decision panel opens
}

void LeaveOutTrigger::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !customs) return;
    // Only walking away from an open decision counts; a decision already made hid the panel, so it can
    // never be made or paid twice.
    if (!customs->customsUI || !customs->customsUI->activeSelf()) return;
    if (customs->customsCamera) customs->customsCamera->SetPriority(0);
    customs->HideUI();
    if (customs->scannerTriggerPoint) customs->scannerTriggerPoint->SetActive(true);
    if (Vehicle* vehicle = customs->scanner ? customs->scanner->vehicle.get() : nullptr)
        vehicle->DecisionLeft();
    gameObject().SetActive(false);
}

}  // namespace game
