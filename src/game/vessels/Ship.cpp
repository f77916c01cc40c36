#include "game/vessels/Ship.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/ScanControl.h"
#include "game/customs/SchlagTrigger.h"
#include "game/vessels/Konteineri.h"
#include "game/vessels/ScannerVisual.h"

namespace game {

void Ship::OnStart() {
    if (auto* box = GetComponent<eng::BoxCollider>()) boxCollider = eng::Ref<eng::BoxCollider>(box);
    if (const eng::Object* parent = gameObject().parentObject())
        if (auto* lane = parent->GetComponentInParent<Customs>()) myCustom = eng::Ref<Customs>(lane);
    JoinLine();
    // The collider comes back at the berth, so the scanner notices the ship arriving.
    MoveToNextLine(0);
    StartRoutine(RegisterContainers());
}

Vehicle::LinePlace Ship::PlaceInLine(int, const GameManager& gm) const {
    return {eng::Vec3(0), gm.shipArriveTime};
}

void Ship::Rejected() {
    ExposeAllBad();
    OpenShipDoors();
}

bool Ship::XrayOn(bool) {
    auto enable = [](eng::Object* part) {
        if (!part) return;
        if (auto* visual = part->GetComponent<ScannerVisual>()) visual->SetEnabled(true);
    };
    for (auto& container : containersList) {
        if (!container) continue;
        enable(container->activeModel.get());
        for (auto& door : container->doors)
            if (door) enable(&door->object());
        enable(container->roof.get());
    }
    return true;
}

void Ship::XrayOff() {
    // Captured cargo has flown away.
    for (auto& container : containersList)
        if (container)
            for (auto& slot : container->carItems)
                if (slot) ScanControl::SwitchOff(slot->shownItem.get());
}

eng::Routine Ship::RegisterContainers() {
    // Every container has rolled its cargo by the end of the ship's first frame.
    co_await eng::WaitEndOfFrame();
    containersList.clear();
    if (containersParent)
        for (eng::Transform* child : containersParent->children())
            if (auto* container = child->object().GetComponent<Konteineri>())
                containersList.emplace_back(*container);
    CheckSearch();
}

// Re-reads the status of the whole list on each call. With one Bad container among three the ship
// is Bad and doneSearching stays as it was; once that one is no longer Bad, or its reference is
// empty, the ship is Good and done. An empty list counts as clean, so a call before
// RegisterContainers has filled it would pass the ship unsearched.
void Ship::CheckSearch() {
    bool anyBad = false;
    for (auto& container : containersList) {
        if (!container || container->status != ContainerStatus::Bad) continue;
        shipStatus = ShipStatus::Bad;
        anyBad = true;
    }
    if (anyBad) return;
    doneSearching = true;  // never set back
    shipStatus = ShipStatus::Good;
}

// Despite the name there is no filter on status here: Expose is called on good containers too.
void Ship::ExposeAllBad() {
    for (auto& container : containersList)
        if (container) container->Expose();
}

// The height is an absolute local position, not an offset, so opening an open door again does not
// lower it further.
void Ship::MoveDoor(float localY) {
    if (shipDoor) eng::Tween::LocalMoveY(*shipDoor, localY, 1.0f).SetEase(eng::Ease::OutBounce);
}

void Ship::OpenShipDoors() {
    MoveDoor(-4.0f);
}

void Ship::CloseShipDoors() {
    MoveDoor(0.0f);
}

void Ship::OnTriggerExit(eng::Collider& other) {
    // Stepping ashore with bad containers left changes nothing: the door stays down and the player
    // can go back aboard.
    if (!other.gameObject().CompareTag("Player") || !doneSearching || leaving_) return;
    CloseShipDoors();
    // Solid from now on: nobody boards again, and this happens once.
    if (boxCollider) boxCollider->SetIsTrigger(false);
    StartExitRoad(true);
}

void Ship::StartExitRoad(bool dropMoney) {
    // A ship already sailing out is not sent again: an accepted clean ship is done searching too, and the
    // player stepping out of its volume afterwards must not make it pay twice.
    if (leaving_) return;
    // Set before the routine starts and not reset, since the routine spends seconds waiting while
    // further requests may come in.
    leaving_ = true;
    StartRoutine(ExitRoad(dropMoney));
}

eng::Routine Ship::ExitRoad(bool dropMoney) {
    eng::Ref<Customs> lane = myCustom;
    if (!lane || !GameManager::instance) co_return;
    lane->OpenGates();
    if (lane->type != CustomType::Ships) {
        co_await eng::WaitSeconds(1);
        co_return;
    }
    if (shipStatus == ShipStatus::Bad) {
        // Out at once through the gates, which close behind it, and a bomb onto the road.
        BreakThrough(*lane);
        SmashOut(ExitOf(*lane), GameManager::instance->trainArriveTime * 0.5f, {}, [lane] {
            if (lane) lane->CloseGates();
        });
        ThrowBomb(*lane);
        co_await eng::WaitSeconds(1);
        co_return;
    }

    transform().SetParent(nullptr, true);
    // Ship lanes hire no gate assistant (and have no barrier pad to wait on): this calls nobody there.
    CallGateAssistant(*lane);
    co_await eng::WaitSeconds(2);
    if (!lane || !GameManager::instance) co_return;

    if (dropMoney) {
        eng::Routine pay = PayPile(lane, 0.2f, 0.21);
        co_await pay;
        if (!lane || !GameManager::instance) co_return;
    }

    eng::Ref<Ship> self(this);
    eng::Tween::Move(transform(), ExitOf(*lane), GameManager::instance->trainArriveTime * 0.5f)
        .SetEase(eng::Ease::InSine)
        .SetDelay(1.0f)
        .OnComplete([self, lane] {
            if (lane) {
                lane->CountOut();
                lane->CloseGates();
            }
            if (self) self->world().Destroy(self->gameObject());
        });
    // Cleared as the ship sets off: the next ship may sail in and be scanned meanwhile.
    lane->onHold = false;
    if (lane->schlagTrigger) lane->schlagTrigger->canGo = false;
    co_await eng::WaitSeconds(1);
}

}  // namespace game
