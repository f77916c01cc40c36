/*
 * Looks up the physics body once at start and adds forward acceleration in each update; without a
 * body nothing happens.
 */
#include "game/tutorial/CPI3_Car.h"

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CPI3_Car::OnStart() {
    body_ = eng::Ref<eng::Rigidbody>(GetComponent<eng::Rigidbody>());
}

void CPI3_Car::OnUpdate() {
    if (body_) body_->AddAcceleration(eng::math::kForward * speed);
}

}  // namespace game
