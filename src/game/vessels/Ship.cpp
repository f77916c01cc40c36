#include "game/vessels/Ship.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/customs/Customs.h"
#include "game/customs/SchlagTrigger.h"
#include "game/customs/TimerBomb.h"
#include "game/customs/VehicleMotion.h"
#include "game/player/MoneyPile.h"
#include "game/staff/Assistant.h"
#include "game/vessels/Konteineri.h"

namespace game {

void Ship::OnStart() {
    if (auto* box = GetComponent<eng::BoxCollider>()) boxCollider = eng::Ref<eng::BoxCollider>(box);
    if (const eng::Object* parent = gameObject().parentObject())
        if (auto* lane = parent->GetComponentInParent<Customs>()) myCustom = eng::Ref<Customs>(lane);
    if (myCustom) myCustom->CountIn();
    MoveToNextLine();
    StartRoutine(RegisterContainers());
}

void Ship::MoveToNextLine() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        if (boxCollider) boxCollider->SetEnabled(false);
        eng::Tween::Kill(transform());
        return;
    }
    // The collider comes back at the berth, so the scanner notices the ship arriving.
    DriveToPlace(transform(), boxCollider.get(), eng::Vec3(0), gm->shipArriveTime, gm->carMoveEase);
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

void Ship::ExposeAllBad() {
    for (auto& container : containersList)
        if (container) container->Expose();
}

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
        SmashOut(*lane);
        co_await eng::WaitSeconds(1);
        co_return;
    }

    transform().SetParent(nullptr, true);
    // Ship lanes hire no gate assistant: no barrier pad ever waits for one here.
    if (Assistant* gate = lane->gateAssistant.get(); gate && gate->hired() && gate->myTrigger)
        gate->GoToMyTrigger(gate->myTrigger->position());
    co_await eng::WaitSeconds(2);
    if (!lane || !GameManager::instance) co_return;

    if (dropMoney) {
        eng::Ref<MoneyPile> pile = lane->moneyPile;
        const float multiplier = lane->moneyMultiplier;
        const int bundles = lane->fee / 5;
        for (int i = 0; i < bundles && pile; ++i) {
            pile->CatchBundle(transform().position(), 0.2f, multiplier);
            co_await eng::WaitSeconds(0.21);
        }
        if (!lane || !GameManager::instance) co_return;
        if (pile) pile->AddPayment(GameManager::instance->incomeValue);
    }

    eng::Ref<Ship> self(this);
    const eng::Vec3 exitAt = lane->exitPoint ? lane->exitPoint->position() : transform().position();
    eng::Tween::Move(transform(), exitAt, GameManager::instance->trainArriveTime * 0.5f)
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

void Ship::SmashOut(Customs& lane) {
    GameManager& gm = *GameManager::instance;
    if (lane.schlagTrigger) lane.schlagTrigger->canGo = false;
    transform().SetParent(nullptr, true);
    lane.CountOut();
    lane.StartBreakCoroutine();

    eng::Ref<Ship> self(this);
    eng::Ref<Customs> laneRef(lane);
    const eng::Vec3 s = transform().localScale();
    eng::Tween::Scale(transform(), eng::Vec3(s.x, s.y + 0.5f, s.z - 0.3f), 0.3f).OnComplete([self] {
        if (!self) return;
        const eng::Vec3 squashed = self->transform().localScale();
        eng::Tween::Scale(self->transform(), squashed + eng::Vec3(0, -0.7f, 0.5f), 0.2f);
    });
    const eng::Vec3 exitAt = lane.exitPoint ? lane.exitPoint->position() : transform().position();
    eng::Tween::Move(transform(), exitAt, gm.trainArriveTime * 0.5f)
        .SetEase(eng::Ease::Linear)
        .SetDelay(0.25f)
        .OnComplete([self, laneRef] {
            if (!self) return;
            eng::Tween::Kill(self->transform());
            if (laneRef) laneRef->CloseGates();
            self->world().Destroy(self->gameObject());
        });
    ThrowBomb(lane);
}

void Ship::ThrowBomb(Customs& lane) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->bomb) return;
    const eng::Vec3 from = bombSpawnPoint ? bombSpawnPoint->position() : transform().position();
    eng::Object& bomb = world().Instantiate(*gm->bomb, from, eng::Quat(1, 0, 0, 0), nullptr);
    const eng::Vec3 road = lane.brokenRoads ? lane.brokenRoads->transform().position() : from;
    eng::Ref<TimerBomb> fuse(bomb.GetComponent<TimerBomb>());
    eng::Ref<Customs> laneRef(lane);
    eng::Tween::Jump(bomb.transform(), road + eng::Vec3(0, 1.1f, 0), 7.0f, 1, 1.0f)
        .OnComplete([fuse, laneRef] {
            if (fuse) fuse->BOOM(laneRef.get());
        });
}

}  // namespace game
