/*
 * Grows the box model from nothing to full scale at start and turns the lid with a bouncing tween;
 * a missing model or lid just skips its part.
 */
#include "game/customs/WeaponBox.h"

#include "engine/tween/Tween.h"

namespace game {

void WeaponBox::OnStart() {
    if (!boxModel) return;
    boxModel->SetLocalScale(eng::Vec3(0));
    eng::Tween::Scale(*boxModel, eng::Vec3(1), scaleUpDuration).SetEase(eng::Ease::InSine);
}

void WeaponBox::Close() {
    if (!lid) return;
    eng::Tween::RotateBy(*lid, eng::Vec3(1, 0, 0), 120.0f, closeDuration).SetEase(eng::Ease::OutBounce);
}

void WeaponBox::InstantClose() {
    eng::Tween::Kill(transform());
    if (lid) eng::Tween::Kill(*lid);
}

}  // namespace game
