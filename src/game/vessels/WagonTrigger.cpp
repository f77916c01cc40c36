/*
 * Turns the player's stay in the trigger into a fill tween whose completion calls Scan on the
 * wagon and switches this object off. Leaving early kills the tween and empties the image, so no
 * progress carries over.
 */
#include "game/vessels/WagonTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/vessels/Wagon.h"

namespace game {

void WagonTrigger::OnEnable() {
    if (!fill) return;
    eng::Tween::Kill(fill.get());
    fill->fillAmount = 0;
}

void WagonTrigger::OnStart() {
    if (const eng::Object* parent = gameObject().parentObject())
        if (auto* owner = parent->GetComponentInParent<Wagon>()) wagon = eng::Ref<Wagon>(owner);
}

void WagonTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !fill) return;
    // Stops a tween still running on the image, so its completion cannot fire alongside the new
    // one's.
    eng::Tween::Kill(fill.get());
    eng::Ref<WagonTrigger> self(this);
    eng::Tween::Fill(*fill, 1, fillDuration).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (!self) return;
        if (self->wagon) self->wagon->Scan();
        if (self->fill) self->fill->fillAmount = 0;
        self->gameObject().SetActive(false);
    });
}

void WagonTrigger::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !fill) return;
    eng::Tween::Kill(fill.get());
    fill->fillAmount = 0;
}

}  // namespace game
