/*
 * Turns standing on the pad into a scan: entering starts a fill tween, and its completion hides
 * the pad and starts the scanner's routine. At start the pad finds its scanner among the parents
 * and registers itself there, because the scanner shows the pad through that reference. Each
 * enabling empties the fill, so a pad shown again begins from zero.
 */
#include "game/customs/ScannerTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/customs/Scanner.h"
#include "game/police/PrisonerEscort.h"

namespace game {
namespace {

float OneFrame(const eng::World& w) {
    // Keeps the tween's duration above zero when no frame time has passed.
    return w.deltaTime() > 0 ? w.deltaTime() : static_cast<float>(w.fixedStep);
}

}  // namespace

void ScannerTrigger::OnEnable() {
    if (!fill) return;
    eng::Tween::Kill(fill.get());
    eng::Tween::Fill(*fill, 0.0f, OneFrame(world()));
}

void ScannerTrigger::OnStart() {
    if (auto* owner = gameObject().GetComponentInParent<Scanner>()) {
        scanner = eng::Ref<Scanner>(owner);
        owner->scannerTrigger = eng::Ref<ScannerTrigger>(this);
    }
    gameObject().SetActive(false);  // only the arming routine shows the pad
}

void ScannerTrigger::OnTriggerEnter(eng::Collider& other) {
    const eng::Object& body = other.gameObject();
    const bool byAssistant = body.CompareTag("A_Search");
    if (!byAssistant && !body.CompareTag("Player")) return;
    if (!fill) return;
    eng::Tween::Kill(fill.get());
    eng::Ref<ScannerTrigger> self(this);
    // The tag alone decides byAssistant; a tagged body without a PrisonerEscort still starts an
    // assistant's scan, but nobody is sent back.
    eng::Ref<PrisonerEscort> search(byAssistant ? body.GetComponent<PrisonerEscort>() : nullptr);
    eng::Tween::Fill(*fill, 1.0f, fillDuration)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, byAssistant, search] {
            if (self) self->Filled(byAssistant, search.get());
        });
}

void ScannerTrigger::Filled(bool byAssistant, PrisonerEscort* searchAssistant) {
    // Hidden first, so the pad goes away even when no scanner was found.
    gameObject().SetActive(false);
    if (!scanner) return;
    scanner->StartScanningCoroutine(byAssistant);
    if (searchAssistant) searchAssistant->SendBack();
}

void ScannerTrigger::OnTriggerExit(eng::Collider& other) {
    // Only the player's exit empties the fill; an assistant that steps off still completes it.
    if (!other.gameObject().CompareTag("Player") || !fill) return;
    eng::Tween::Kill(fill.get());  // cancels the pending scan
    eng::Tween::Fill(*fill, 0.0f, OneFrame(world()));
}

}  // namespace game
