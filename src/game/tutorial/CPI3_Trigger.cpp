/*
 * Runs once the ring is full: the bridge is activated and set to scale zero before its 0.7 second
 * bounce to full size. The queue limit rises even when no bridge is set.
 */
#include "game/tutorial/CPI3_Trigger.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/customs/Customs.h"

namespace game {

void CPI3_Trigger::Filled() {
    if (Bridge) {
        Bridge->SetActive(true);
        eng::Transform& t = Bridge->transform();
        t.SetLocalScale(eng::Vec3(0));
        eng::Tween::Scale(t, eng::Vec3(1), 0.7f).SetEase(eng::Ease::OutBounce);
    }
    if (customs) customs->maxCar = kQueueWithBridge;
    if (Bridge) Puff(Bridge->transform().position());
}

}  // namespace game
