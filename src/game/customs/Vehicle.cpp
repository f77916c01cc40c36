/*
 * Carries out what the kinds of vehicle share during their stay in a lane: the line, the drives,
 * the payment and the run through the barrier. Moves are tweens, and the payment and the gate call
 * are routines, so they go on after the method returns and hold what they touch later in Refs.
 * BreakThrough, SmashOut and ThrowBomb are separate steps; none of them calls another.
 */
#include "game/customs/Vehicle.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/customs/Customs.h"
#include "game/customs/SchlagTrigger.h"
#include "game/customs/TimerBomb.h"
#include "game/player/MoneyPile.h"
#include "game/police/PrisonerEscort.h"
#include "game/staff/Assistant.h"

namespace game {

int Vehicle::JoinLine() {
    return myCustom ? myCustom->CountIn() : 0;
}

void Vehicle::LeaveLine() {
    transform().SetParent(nullptr, true);
    if (myCustom) myCustom->CountOut();
}

void Vehicle::MoveToNextLine(int place) {
    const GameManager* gm = GameManager::instance.get();
    if (boxCollider) boxCollider->SetEnabled(false);
    if (!gm) {
        eng::Tween::Kill(transform());
        return;
    }
    // The running move goes first, since two tweens at once would both write the local position.
    if (eng::Tween::IsTweening(transform())) eng::Tween::Kill(transform());
    const LinePlace to = PlaceInLine(place, *gm);
    eng::Ref<eng::BoxCollider> box = boxCollider;
    eng::Tween::LocalMove(transform(), to.at, to.seconds).SetEase(gm->carMoveEase).OnComplete([box] {
        if (box) box->SetEnabled(true);
    });
}

void Vehicle::CallGateAssistant(Customs& lane) {
    if (!lane.gateAssistant || !lane.schlagTrigger) return;
    // The conditions are tested after this method has returned, so they capture Refs by value and
    // check them on each call.
    eng::Ref<PrisonerEscort> gate(lane.gateAssistant);
    eng::Ref<SchlagTrigger> pad = lane.schlagTrigger;
    StartRoutine(DispatchWhenReady(
        gate, [gate] { return gate && gate->ReadyForWork(); },
        [pad] { return pad && pad->gameObject().activeSelf() && !pad->canGo; }));
}

eng::Routine Vehicle::PayPile(eng::Ref<Customs> lane, float interval, double wait) {
    eng::Ref<MoneyPile> pile = lane->moneyPile;
    const float multiplier = lane->moneyMultiplier;
    // Whole bundles only: a fee of 23 gives 4, and a fee below 5 gives none, though the income is
    // still added. Pile, multiplier and count are read before the first wait, so a later change of
    // the lane's fee does not alter a payment under way.
    const int bundles = lane->fee / 5;
    for (int i = 0; i < bundles && pile; ++i) {
        pile->CatchBundle(transform().position(), interval, multiplier);
        co_await eng::WaitSeconds(wait);
    }
    if (!lane) co_return;
    if (pile && GameManager::instance) pile->AddPayment(GameManager::instance->incomeValue);
}

void Vehicle::BreakThrough(Customs& lane) {
    if (lane.schlagTrigger) lane.schlagTrigger->canGo = false;
    LeaveLine();
    lane.StartBreakCoroutine();
}

void Vehicle::SmashOut(const eng::Vec3& exitAt, float driveTime, std::function<void()> onSquashed,
                       std::function<void()> onGone) {
    eng::Transform& vehicle = transform();
    eng::Ref<eng::Transform> self(vehicle);
    // A vehicle of scale (1, 1, 1) stretches to (1, 1.5, 0.7) in 0.3 s, then settles at (1, 0.8,
    // 1.2) in another 0.2 s.
    const eng::Vec3 s = vehicle.localScale();
    eng::Tween::Scale(vehicle, eng::Vec3(s.x, s.y + 0.5f, s.z - 0.3f), 0.3f)
        .OnComplete([self, onSquashed = std::move(onSquashed)] {
            if (!self) return;
            const eng::Vec3 squashed = self->localScale();
            eng::Tween::Scale(*self, squashed + eng::Vec3(0, -0.7f, 0.5f), 0.2f);
            if (onSquashed) onSquashed();
        });
    // The drive waits 0.25 s, so it sets off just before the 0.3 s stretch ends and the squash
    // happens on the move.
    eng::Tween::Move(vehicle, exitAt, driveTime)
        .SetEase(eng::Ease::Linear)
        .SetDelay(0.25f)
        .OnComplete([self, onGone = std::move(onGone)] {
            if (!self) return;
            // Ends a scale tween that may still be running before its target is destroyed.
            eng::Tween::Kill(*self);
            if (onGone) onGone();
            self->object().world().Destroy(self->object());
        });
}

void Vehicle::ThrowBomb(Customs& lane) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->bomb) return;
    const eng::Vec3 from = bombSpawnPoint ? bombSpawnPoint->position() : transform().position();
    eng::Object& bomb = world().Instantiate(*gm->bomb, from, eng::Quat(1, 0, 0, 0), nullptr);
    // Without a broken road the bomb jumps up and comes down 1.1 above where it started.
    const eng::Vec3 road = lane.brokenRoads ? lane.brokenRoads->transform().position() : from;
    eng::Ref<TimerBomb> fuse(bomb.GetComponent<TimerBomb>());
    eng::Ref<Customs> laneRef(lane);
    eng::Tween::Jump(bomb.transform(), road + eng::Vec3(0, 1.1f, 0), 7.0f, 1, 1.0f)
        .OnComplete([fuse, laneRef] {
            if (fuse) fuse->BOOM(laneRef.get());
        });
}

eng::Vec3 Vehicle::ExitOf(const Customs& lane) const {
    return lane.exitPoint ? lane.exitPoint->position() : transform().position();
}

}  // namespace game
