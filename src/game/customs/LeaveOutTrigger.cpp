#include "game/customs/LeaveOutTrigger.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "game/camera/Fader.h"
#include "game/customs/Customs.h"
#include "game/vessels/Train.h"
#include "game/vessels/Wagon.h"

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
    if (customs->type == CustomType::Trains && customs->trainOnScanner)
        if (Wagon* wagon = customs->trainOnScanner->FirstWagon()) {
            if (wagon->fader) wagon->fader->Fade(0);
            wagon->ResetScan();
        }
    gameObject().SetActive(false);
}

}  // namespace game
