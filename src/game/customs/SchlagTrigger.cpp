/*
 * Opens the exit barrier once the pad's fill completes: the boom swings up, canGo is set for the
 * waiting vehicle, and the pad hides itself. Entering starts the fill for the player or a body
 * tagged "A_Gate", and the player's leaving resets it unless occupied is set. RaiseBoom is public
 * and needs neither the fill nor a waiting vehicle.
 */
#include "game/customs/SchlagTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/customs/Customs.h"
#include "game/police/PrisonerEscort.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

// Both swings of one raise must use the same space, so the choice is passed in.
eng::TweenHandle Swing(eng::Transform& boom, const eng::Vec3& euler, float duration, bool local) {
    return local ? eng::Tween::LocalRotate(boom, euler, duration) : eng::Tween::Rotate(boom, euler, duration);
}

}  // namespace

void SchlagTrigger::OnEnable() {
    if (!fill) return;
    eng::Tween::Kill(fill.get());
    fill->fillAmount = 0.0f;
}

void SchlagTrigger::OnStart() {
    // The lane is looked for on the grandparent alone, not further up.
    if (eng::Object* up = gameObject().Ancestor(2))
        if (auto* lane = up->GetComponent<Customs>()) custom = eng::Ref<Customs>(lane);
    gameObject().SetActive(false);  // an accepted vehicle shows it
}

void SchlagTrigger::OnTriggerEnter(eng::Collider& other) {
    const eng::Object& body = other.gameObject();
    const bool byGate = body.CompareTag("A_Gate");
    if (!byGate && !body.CompareTag("Player")) return;
    if (!fill) return;
    eng::Tween::Kill(fill.get());
    eng::Ref<SchlagTrigger> self(this);
    eng::Ref<PrisonerEscort> gate(byGate ? body.GetComponent<PrisonerEscort>() : nullptr);
    eng::Tween::Fill(*fill, 1.0f, fillDuration).SetEase(eng::Ease::Linear).OnComplete([self, gate] {
        if (self) self->Filled(gate.get());
    });
}

void SchlagTrigger::RaiseBoom(float holdSeconds) {
    if (!schlahStick) return;
    // Copied into locals so that the lowering callback depends on the boom alone and not on the
    // pad, which Filled hides right after the raise begins.
    eng::Ref<eng::Transform> boom = schlahStick;
    const bool local = forTrain;
    const float duration = stickUpDuration;
    // Ends a swing still running from an earlier raise, which would otherwise pull the boom
    // against this one.
    eng::Tween::Kill(*boom);
    Swing(*boom, eng::Vec3(0), duration, local)
        .SetEase(eng::Ease::OutBounce)
        .OnComplete([boom, local, duration, holdSeconds] {
            // With a duration of 1 second and the 5.5 seconds Filled passes, the boom is up at
            // 1.0, starts down at 6.5 and is down at 7.5.
            if (boom)
                Swing(*boom, eng::Vec3(0, 0, -90), duration, local)
                    .SetEase(eng::Ease::OutBounce)
                    .SetDelay(holdSeconds);
        });
}

void SchlagTrigger::Filled(PrisonerEscort* gateAssistant) {
    RaiseBoom(5.5f);
    // Set as the boom starts to rise, not when it is up.
    canGo = true;
    if (gateAssistant) gateAssistant->SendBack();
    if (!forTrain && TutorialController::IsAt(TutorialStep::OpenBarrier))
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::OpenBarrier);
    gameObject().SetActive(false);
}

void SchlagTrigger::OnTriggerExit(eng::Collider& other) {
    // While occupied is set the tween is left running too, so the barrier still opens after the
    // player has left.
    if (!other.gameObject().CompareTag("Player") || occupied || !fill) return;
    eng::Tween::Kill(fill.get());
    fill->fillAmount = 0.0f;
}

}  // namespace game
