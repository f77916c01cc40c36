/*
 * Keeps the body registered from creation to destruction; disabling does not unregister it, and
 * IntegrateBodies skips it instead.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void Rigidbody::OnCreate() {
    world().GetSystem<PhysicsWorld>().RegisterBody(*this);
}

void Rigidbody::OnDestroy() {
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->UnregisterBody(*this);
}

}  // namespace eng
