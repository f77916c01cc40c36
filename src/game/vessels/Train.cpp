#include "game/vessels/Train.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/customs/Customs.h"
#include "game/customs/ScanControl.h"
#include "game/customs/SchlagTrigger.h"
#include "game/customs/TimerBomb.h"
#include "game/customs/VehicleMotion.h"
#include "game/player/MoneyPile.h"
#include "game/police/PrisonerEscort.h"
#include "game/staff/Assistant.h"
#include "game/vessels/Wagon.h"

namespace game {

void Train::OnStart() {
    if (auto* box = GetComponent<eng::BoxCollider>()) boxCollider = eng::Ref<eng::BoxCollider>(box);
    if (const eng::Object* parent = gameObject().parentObject())
        if (auto* lane = parent->GetComponentInParent<Customs>()) myCustom = eng::Ref<Customs>(lane);
    if (myCustom) myCustom->CountIn();
    trainParts.clear();
    if (parts)
        for (eng::Transform* part : parts->transform().children())
            if (auto* scan = part->object().GetComponent<ScanControl>()) trainParts.emplace_back(scan);
    MoveToNextLine();
}

Wagon* Train::FirstWagon() const {
    return wagons.empty() ? nullptr : wagons.front().get();
}

void Train::MoveToNextLine() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        if (boxCollider) boxCollider->SetEnabled(false);
        eng::Tween::Kill(transform());
        return;
    }
    // The collider comes back at rest, so the train registers with the scanner once it stands at the
    // platform.
    DriveToPlace(transform(), boxCollider.get(), eng::Vec3(0), gm->trainArriveTime, gm->carMoveEase);
}

void Train::StartExitRoad(bool dropMoney) {
    // A second departure would wait and pay again and count the train out of its lane twice.
    if (departing_) return;
    departing_ = true;
    ExitRoad(dropMoney);
}

void Train::ClearFirstWagonScan() {
    Wagon* wagon = FirstWagon();
    eng::Object* shell = wagon ? wagon->gameObject().Child(0) : nullptr;
    if (!shell) return;
    for (eng::Transform* piece : shell->transform().children()) {
        auto* scan = piece->object().GetComponent<ScanControl>();
        if (!scan) continue;
        if (auto* renderer = piece->object().GetComponent<eng::MeshRenderer>())
            for (const auto& m : renderer->materials()) m->SetFloat("origin", ScanControl::kPlainOrigin);
        scan->SetEnabled(false);
    }
}

void Train::ExitRoad(bool dropMoney) {
    ClearFirstWagonScan();
    eng::Ref<Customs> lane = myCustom;
    if (!lane || lane->type != CustomType::Trains) return;
    if (trainStatus == TrainStatus::Bad)
        StartRoutine(SmashThrough(lane));
    else
        StartRoutine(PayAndLeave(lane, dropMoney));
}

eng::Routine Train::SmashThrough(eng::Ref<Customs> lane) {
    GameManager* gm = GameManager::instance.get();
    const float arriveTime = gm ? gm->trainArriveTime : 2.0f;
    if (lane->schlagTrigger) lane->schlagTrigger->canGo = false;
    transform().SetParent(nullptr, true);
    lane->CountOut();
    lane->StartBreakCoroutine();

    const eng::Vec3 exitAt = lane->exitPoint ? lane->exitPoint->position() : transform().position();
    SmashOut(transform(), exitAt, arriveTime * 0.5f);

    co_await eng::WaitSeconds(arriveTime * 0.5f * 0.8f);
    gm = GameManager::instance.get();
    if (gm && gm->bomb && lane) {
        const eng::Vec3 from = bombSpawnPoint ? bombSpawnPoint->position() : transform().position();
        eng::Object& bomb = world().Instantiate(*gm->bomb, from, eng::Quat(1, 0, 0, 0), nullptr);
        const eng::Vec3 target =
            (lane->brokenRoads ? lane->brokenRoads->transform().position() : from) + eng::Vec3(0, 1.1f, 0);
        eng::Ref<TimerBomb> fuse(bomb.GetComponent<TimerBomb>());
        eng::Tween::Jump(bomb.transform(), target, 7.0f, 1, 1.0f).OnComplete([fuse, lane] {
            if (fuse) fuse->BOOM(lane.get());
        });
    }
    co_await eng::WaitSeconds(1);
}

eng::Routine Train::PayAndLeave(eng::Ref<Customs> lane, bool dropMoney) {
    transform().SetParent(nullptr, true);
    if (lane->schlagTrigger) lane->schlagTrigger->gameObject().SetActive(true);
    if (lane->gateAssistant && lane->schlagTrigger) {
        eng::Ref<PrisonerEscort> gate(lane->gateAssistant);
        eng::Ref<SchlagTrigger> pad = lane->schlagTrigger;
        StartRoutine(DispatchWhenReady(
            gate, [gate] { return gate && gate->ReadyForWork(); },
            [pad] { return pad && pad->gameObject().activeSelf() && !pad->canGo; }));
    }

    co_await eng::WaitSeconds(2);
    // Named first: a by-value capture written inside the co_await would be released twice.
    auto barrierOpen =
        eng::WaitUntil([lane] { return !lane || (lane->schlagTrigger && lane->schlagTrigger->canGo); });
    co_await barrierOpen;
    if (!lane) co_return;

    if (dropMoney) {
        eng::Ref<MoneyPile> pile = lane->moneyPile;
        const float multiplier = lane->moneyMultiplier;
        const int bundles = lane->fee / 5;
        for (int i = 0; i < bundles && pile; ++i) {
            pile->CatchBundle(transform().position(), 0.2f, multiplier);
            co_await eng::WaitSeconds(0.21);
        }
        if (!lane) co_return;
        if (pile && GameManager::instance) pile->AddPayment(GameManager::instance->incomeValue);
    }

    GameManager* gm = GameManager::instance.get();
    const float arriveTime = gm ? gm->trainArriveTime : 2.0f;
    co_await eng::WaitSeconds(1);
    if (!lane) co_return;
    // The lane is free for the next train as soon as this one rolls.
    lane->onHold = false;
    if (lane->schlagTrigger) lane->schlagTrigger->canGo = false;
    eng::Ref<Train> self(this);
    const eng::Vec3 exitAt = lane->exitPoint ? lane->exitPoint->position() : transform().position();
    eng::Tween::Move(transform(), exitAt, arriveTime * 0.5f)
        .SetEase(eng::Ease::InSine)
        .OnComplete([self, lane] {
            if (lane) lane->CountOut();
            if (self) self->world().Destroy(self->gameObject());
        });
    co_await eng::WaitSeconds(1);
}

}  // namespace game
