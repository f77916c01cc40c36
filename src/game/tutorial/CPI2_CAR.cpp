/*
 * At start the first child turns toward the car's own position, then eases its local position to
 * zero; a car without children does nothing.
 */
#include "game/tutorial/CPI2_CAR.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace game {

void CPI2_CAR::OnStart() {
    eng::Transform* body = transform().GetChild(0);
    if (!body) return;
    child = eng::Ref<eng::Transform>(*body);
    eng::Tween::LookAt(*body, transform().position(), 1.0f / 60.0f);  // faces where it rolls to
    eng::Tween::LocalMove(*body, eng::Vec3(0), duration).SetEase(moveEase);
}

}  // namespace game
