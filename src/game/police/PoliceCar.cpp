/*
 * Runs the police car's round trip from a full count back to an empty car. UpdateCount changes the
 * count and its text, and CheckStatus starts the departure: the doors close, Prize pays and plays
 * the bundles, the body squashes and stretches, and DriveOff chains the moves that end in
 * ComeBack. The steps are linked by tween callbacks and one routine, with departing_ set for the
 * whole trip. ComeBack resets the count, draws a new target and shows the pad and canvas again.
 */
#include "game/police/PoliceCar.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/player/MoneyPile.h"
#include "game/police/CarPoliceTrigger.h"
#include "game/police/PrisonerEscort.h"

namespace game {
namespace {

// Delta time can be zero, as when game time stands still; the fixed step then gives the tween a
// duration above zero.
float OneFrame(const eng::World& w) {
    return w.deltaTime() > 0 ? w.deltaTime() : static_cast<float>(w.fixedStep);
}

}  // namespace

void PoliceCar::OnStart() {
    if (carToTween) defaultScale_ = carToTween->localScale();
    UpdateCount(0, false);
    if (GameManager::instance) GameManager::instance->chancesOfTerrorist = 30.0f;
    if (carToTween) {
        startPoint_ = carToTween->position();
        startEuler_ = carToTween->eulerAngles();
    }
}

void PoliceCar::UpdateCount(int amount, bool tween) {
    currentAmount_ += amount;
    // A tween already running on the body suppresses the punch, so prisoners arriving in quick
    // succession do not stack punches. The count and the text are updated either way.
    if (tween && carToTween && !eng::Tween::IsTweening(*carToTween))
        eng::Tween::PunchScale(*carToTween, eng::Vec3(0.2f), 0.3f, 10, 1).SetEase(eng::Ease::Linear);
    if (amountText) amountText->text = std::to_string(currentAmount_) + "/" + std::to_string(targetAmount);
}

void PoliceCar::CheckStatus() {
    // departing_ stays set until ComeBack, so further calls during the trip cannot start a second
    // prize. A count above the target departs as well.
    if (departing_ || currentAmount_ < targetAmount) return;
    departing_ = true;
    if (carPoliceTrigger) carPoliceTrigger->gameObject().SetActive(false);
    if (canvas) canvas->SetActive(false);

    // The prize is paid once per departure: when the last door has closed, or at once without doors.
    doorsClosing_ = 0;
    eng::Ref<PoliceCar> self(this);
    for (auto& door : carDoors) {
        if (!door) continue;
        ++doorsClosing_;
        eng::Tween::Rotate(*door, eng::Vec3(0), 0.7f).SetEase(eng::Ease::OutBounce).OnComplete([self] {
            // Empty door slots were not counted, so the last real door to finish brings the
            // counter to zero and starts the prize.
            if (self && --self->doorsClosing_ == 0) self->StartRoutine(self->Prize());
        });
    }
    if (doorsClosing_ == 0) StartRoutine(Prize());

    if (responsibleAI && responsibleAI->hired()) responsibleAI->GoToStartPosition();
}

eng::Routine PoliceCar::Prize() {
    // Uses the target of the trip just filled, which holds until ComeBack draws the next one. At
    // 30 per prisoner, a target of 4 pays 120.
    totalPrize_ = moneyForPrisoner * targetAmount;
    if (moneyPile) {
        moneyPile->moneyInStack += totalPrize_;
        MoneyLedger::paidIntoPiles += totalPrize_;
        // Saved at once, as a vehicle's fee is, so the prize survives a restart before it is collected.
        SaveSystemManager::SaveField(SavedKeys::MoneyPile(moneyPile->gameObject().name()),
                                     moneyPile->moneyInStack);
    }

    // The bundles are only for show, as the full sum is already on the pile. Their number follows
    // the pay per prisoner, not the target: 30 gives 6 bundles over about 1.26 seconds, and a pay
    // below 5 gives none.
    const int bundles = moneyForPrisoner / 5;
    const float multiplier = moneyMultiplier;
    for (int i = 0; i < bundles; ++i) {
        if (moneyPile) moneyPile->CatchBundle(transform().position(), 0.2f, multiplier);
        co_await eng::WaitRealSeconds(0.21);
    }

    Squish();
    // Slightly longer than the 0.5 second squash, so Stretch does not tween the same two axes
    // while the squash is still running.
    co_await eng::WaitSeconds(0.51);
    Stretch();
    DriveOff();
}

void PoliceCar::DriveOff() {
    if (!carToTween || !jumpPoint) {
        ComeBack();  // a car without its route comes back at once
        return;
    }
    eng::Ref<PoliceCar> self(this);
    // Each leg starts when the one before it completes: 0.4 seconds to the jump point, 0.8 to the
    // start point, carLeaveDuration out and twice that home, 13.2 seconds in all with the default
    // of 4. The car or its body may be gone by then, so each callback checks its references again.
    eng::Tween::Move(*carToTween, jumpPoint->position(), 0.4f).OnComplete([self] {
        if (!self || !self->carToTween) return;
        eng::Transform& body = *self->carToTween;
        if (self->exitPointLook)
            eng::Tween::LookAt(body, self->exitPointLook->position(), 0.8f).SetEase(eng::Ease::OutBounce);
        eng::Tween::Move(body, self->startPoint_, 0.8f).SetEase(eng::Ease::InSine).OnComplete([self] {
            if (!self || !self->carToTween) return;
            const eng::Vec3 exitAt = self->exitPoint ? self->exitPoint->position() : self->startPoint_;
            eng::Tween::Move(*self->carToTween, exitAt, self->carLeaveDuration)
                .SetEase(eng::Ease::OutSine)
                .OnComplete([self] {
                    if (!self || !self->carToTween) return;
                    eng::Transform& b = *self->carToTween;
                    eng::Tween::LookAt(b, self->startPoint_, OneFrame(self->world()));
                    eng::Tween::Move(b, self->startPoint_, self->carLeaveDuration * 2.0f)
                        .SetEase(eng::Ease::InSine)
                        .OnComplete([self] {
                            if (!self) return;
                            // Parked again as it stood, facing along its lane.
                            if (self->carToTween)
                                eng::Tween::Rotate(*self->carToTween, self->startEuler_, 0.6f);
                            self->ComeBack();
                        });
                });
        });
    });
}

void PoliceCar::ComeBack() {
    for (std::size_t i = 0; i < carDoors.size(); ++i) {
        if (!carDoors[i]) continue;
        eng::Tween::Rotate(*carDoors[i], eng::Vec3(0, i == 0 ? -135.0f : 135.0f, 0), 0.7f)
            .SetEase(eng::Ease::OutBounce);
    }
    currentAmount_ = 0;
    totalPrize_ = 0;
    // The + 1 keeps the upper bound included: a range of 3 to 5 is passed as 3 and 6. The draw
    // comes before UpdateCount so that the text already shows the new target, such as 0/4.
    targetAmount = world().random().Range(randomRange.x, randomRange.y + 1);
    if (carPoliceTrigger) carPoliceTrigger->gameObject().SetActive(true);
    if (canvas) canvas->SetActive(true);
    UpdateCount(0, true);
    departing_ = false;

    // An assistant sent home while prisoners still followed it comes back to hand them over; like the
    // refill's return this costs it no action point.
    PrisonerEscort* ai = responsibleAI.get();
    if (ai && ai->hired() && !ai->imTired && ai->EscortedCount() > 0 && ai->additionalTrigger)
        ai->GoTo(ai->additionalTrigger->position());
}

void PoliceCar::Squish() {
    if (!carToTween) return;
    // Scales from the size stored in OnStart rather than the current one, so repeated departures
    // do not make the body drift in size.
    eng::Tween::ScaleY(*carToTween, defaultScale_.y * 0.7f, 0.5f);
    eng::Tween::ScaleX(*carToTween, defaultScale_.x * 1.3f, 0.5f);
}

void PoliceCar::Stretch() {
    if (!carToTween) return;
    eng::Ref<PoliceCar> self(this);
    eng::Tween::ScaleY(*carToTween, defaultScale_.y * 1.3f, 0.5f);
    eng::Tween::ScaleX(*carToTween, defaultScale_.x * 0.7f, 0.5f).OnComplete([self] {
        if (self) self->Rest();
    });
}

void PoliceCar::Rest() {
    if (!carToTween) return;
    eng::Tween::Scale(*carToTween, defaultScale_, 0.3f).SetEase(eng::Ease::OutBounce);
}

}  // namespace game
