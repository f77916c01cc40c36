#include "game/player/Wobblinger.h"

#include <algorithm>

#include "engine/core/World.h"

namespace game {

void Wobblinger::SetUpWobblinger(eng::Transform* _target, float _offset) {
    target = eng::Ref<eng::Transform>(_target);
    offset = _offset;
    const float k = static_cast<float>(transform().siblingIndex());
    fixedFollowSpeed = std::max(minFixedFollowSpeed, followSpeed - multiplier * k);
}

void Wobblinger::OnUpdate() {
    if (!target) return;
    const float t = world().deltaTime();
    // The place is read every frame, so items above one taken away settle a step down.
    const float k = static_cast<float>(transform().siblingIndex());
    const eng::Vec3 goal = target->position() + eng::math::kUp * (k * offset);
    const eng::Vec3 at = transform().position();
    transform().SetPosition(at + (goal - at) * (t * fixedFollowSpeed));
    transform().SetRotation(
        eng::math::LerpUnclamped(transform().rotation(), target->rotation(), t * rotationSpeed));
}

}  // namespace game
