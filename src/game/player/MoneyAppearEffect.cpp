/*
 * Replays a scale shake and a turn back into place on each enabling.
 */
#include "game/player/MoneyAppearEffect.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace game {

void MoneyAppearEffect::OnEnable() {
    eng::Transform& t = transform();
    const float d = world().random().Range(minDuration, maxDuration);
    eng::Tween::ShakeScale(t, 3 * d, eng::Vec3(1), 1, 1, true).SetEase(eng::Ease::OutBounce);
    // Read before the quarter turn, so the tween ends at the original rotation.
    const eng::Vec3 rest = eng::math::ToEuler(t.localRotation());
    t.Rotate(eng::math::kUp, -90.0f);
    eng::Tween::LocalRotate(t, rest, d).SetEase(eng::Ease::OutBounce);
}

}  // namespace game
