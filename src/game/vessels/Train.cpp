/*
 * Takes a train through its lane: it finds the lane and its scanned parts, rolls to the platform,
 * answers the x-ray and the decision, then departs. Fading, door opening and passenger scanning go
 * through the first wagon alone. An accepted train passes StartExitRoad, which admits one
 * departure, and ExitRoad, which picks SmashThrough for a bad train and PayAndLeave for a good
 * one. Both are coroutines that hold the lane as a Ref and test it again after waiting, because it
 * can disappear meanwhile.
 */
#include "game/vessels/Train.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/camera/Fader.h"
#include "game/core/GameManager.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/ScanControl.h"
#include "game/customs/SchlagTrigger.h"
#include "game/vessels/Passenger.h"
#include "game/vessels/Wagon.h"

namespace game {

void Train::OnStart() {
    if (auto* box = GetComponent<eng::BoxCollider>()) boxCollider = eng::Ref<eng::BoxCollider>(box);
    // The search starts at the parent; with no parent, or no lane above it, myCustom keeps the
    // value it had.
    if (const eng::Object* parent = gameObject().parentObject())
        if (auto* lane = parent->GetComponentInParent<Customs>()) myCustom = eng::Ref<Customs>(lane);
    JoinLine();
    trainParts.clear();
    if (parts)
        for (eng::Transform* part : parts->transform().children())
            if (auto* scan = part->object().GetComponent<ScanControl>()) trainParts.emplace_back(scan);
    // The collider comes back at rest, so the train registers with the scanner once it stands at the
    // platform.
    MoveToNextLine(0);
}

Vehicle::LinePlace Train::PlaceInLine(int, const GameManager& gm) const {
    // The place number is ignored, so every train gets the same zero vector and trainArriveTime.
    return {eng::Vec3(0), gm.trainArriveTime};
}

void Train::Rejected() {
    if (Wagon* wagon = FirstWagon()) {
        // The overload without an assistant argument is used, so the lane's own police assistant,
        // if it has one, takes part.
        wagon->OpenDoors(2);
        wagon->ResetScan();
    }
}

bool Train::XrayOn(bool byAssistant) {
    for (auto& part : trainParts)
        if (part) part->SetEnabled(true);
    // The parts are already on by now, so a train without wagons still shows its x-ray and returns
    // true.
    Wagon* wagon = FirstWagon();
    if (!wagon) return true;
    for (auto& p : wagon->passengers)
        if (p && !p->gameObject().destroyed() && p->weapon) ScanControl::SwitchOn(p->weapon->shownItem.get());
    // The player sees inside; the search assistant does not need to.
    if (!byAssistant && wagon->fader) wagon->fader->Fade(1);
    wagon->Scan();
    return true;
}

void Train::XrayOff() {
    // Only brings the shell back; the luggage scan is reset by Rejected or DecisionLeft.
    if (Wagon* wagon = FirstWagon(); wagon && wagon->fader) wagon->fader->Fade(0);
}

void Train::DecisionLeft() {
    if (Wagon* wagon = FirstWagon()) {
        if (wagon->fader) wagon->fader->Fade(0);
        wagon->ResetScan();
    }
}

Wagon* Train::FirstWagon() const {
    // Null both for an empty list and for an empty first Ref, so callers test the result.
    return wagons.empty() ? nullptr : wagons.front().get();
}

void Train::StartExitRoad(bool dropMoney) {
    // A second departure would wait and pay again and count the train out of its lane twice.
    if (departing_) return;
    // Set before ExitRoad and never cleared: a call that ExitRoad turns down for want of a train
    // lane still uses up the one departure.
    departing_ = true;
    ExitRoad(dropMoney);
}

void Train::ClearFirstWagonScan() {
    Wagon* wagon = FirstWagon();
    eng::Object* shell = wagon ? wagon->gameObject().Child(0) : nullptr;
    if (!shell) return;
    // Only direct children of the shell that carry a ScanControl are touched. Their materials get
    // the plain origin as well, because disabling the component alone does not write that value.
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

// With the fallback arrival time of 2, the way out is given 1 second and the bomb follows after
// 0.8. The lane is a by-value parameter, so the coroutine keeps its own Ref across the waits.
eng::Routine Train::SmashThrough(eng::Ref<Customs> lane) {
    GameManager* gm = GameManager::instance.get();
    const float arriveTime = gm ? gm->trainArriveTime : 2.0f;
    BreakThrough(*lane);
    SmashOut(ExitOf(*lane), arriveTime * 0.5f);
    // The bomb goes most of the way out, over the broken rails.
    co_await eng::WaitSeconds(arriveTime * 0.5f * 0.8f);
    if (lane) ThrowBomb(*lane);
    co_await eng::WaitSeconds(1);
}

eng::Routine Train::PayAndLeave(eng::Ref<Customs> lane, bool dropMoney) {
    transform().SetParent(nullptr, true);
    if (lane->schlagTrigger) lane->schlagTrigger->gameObject().SetActive(true);
    CallGateAssistant(*lane);

    co_await eng::WaitSeconds(2);
    // Named first: a by-value capture written inside the co_await would be released twice.
    auto barrierOpen =
        eng::WaitUntil([lane] { return !lane || (lane->schlagTrigger && lane->schlagTrigger->canGo); });
    co_await barrierOpen;
    // The wait ends either when canGo is set or when the lane is gone; this test tells the two
    // apart.
    if (!lane) co_return;

    if (dropMoney) {
        // Awaited to its end, so paying is over before the lane is released and the train moves.
        eng::Routine pay = PayPile(lane, 0.2f, 0.21);
        co_await pay;
        if (!lane) co_return;
    }

    GameManager* gm = GameManager::instance.get();
    const float arriveTime = gm ? gm->trainArriveTime : 2.0f;
    co_await eng::WaitSeconds(1);
    if (!lane) co_return;
    // The lane is free for the next train as soon as this one rolls.
    lane->onHold = false;
    // Left set, it would let the next train's barrier wait pass at once.
    if (lane->schlagTrigger) lane->schlagTrigger->canGo = false;
    // The callback runs after the move, when either object may be gone, so it holds Refs and tests
    // each. The lane counts the train out before the train is destroyed.
    eng::Ref<Train> self(this);
    eng::Tween::Move(transform(), ExitOf(*lane), arriveTime * 0.5f)
        .SetEase(eng::Ease::InSine)
        .OnComplete([self, lane] {
            if (lane) lane->CountOut();
            if (self) self->world().Destroy(self->gameObject());
        });
    co_await eng::WaitSeconds(1);
}

}  // namespace game
