/*
 * Mends a lane's barrier once a fill tween started by the player or an A_Gate body runs to its
 * end. Filled then has the barrier repaired, lowers the lane's broken flag and hides the pad; the
 * player stepping off first kills the tween and empties the image.
 */
#include "game/customs/RepairTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/customs/Customs.h"
#include "game/customs/SchlagAnimations.h"

namespace game {

void RepairTrigger::OnStart() {
    // The search starts at the parent, so an orphan pad simply gets no lane. It must come before
    // the pad hides itself below.
    const eng::Object* parent = gameObject().parentObject();
    if (auto* lane = parent ? parent->GetComponentInParent<Customs>() : nullptr)
        customs = eng::Ref<Customs>(lane);
    gameObject().SetActive(false);  // the lane's break shows it
}

void RepairTrigger::OnTriggerEnter(eng::Collider& other) {
    const eng::Object& body = other.gameObject();
    if (!body.CompareTag("Player") && !body.CompareTag("A_Gate")) return;
    if (!fill) return;
    // Stops the emptying tween of a previous visit, which would work against the new fill.
    eng::Tween::Kill(fill.get());
    eng::Ref<RepairTrigger> self(this);
    eng::Tween::Fill(*fill, 1.0f, fillDuration).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (self) self->Filled();
    });
}

void RepairTrigger::Filled() {
    if (SchlagAnimations) SchlagAnimations->Repair();
    if (customs) {
        customs->broken = false;  // the lane's break routine clears the hold and moves the line up
        // Only ship lanes get their roads object shown again here.
        if (customs->type == CustomType::Ships && customs->roads) customs->roads->SetActive(true);
    }
    gameObject().SetActive(false);
}

void RepairTrigger::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !fill) return;
    eng::Tween::Kill(fill.get());
    const eng::World& w = world();
    eng::Tween::Fill(*fill, 0.0f, w.deltaTime() > 0 ? w.deltaTime() : static_cast<float>(w.fixedStep));
}

}  // namespace game
