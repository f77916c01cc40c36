/*
 * Gives each collider its own id and ties enabling and disabling to the physics world's list.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
std::uint32_t nextColliderId = 1;
}

Collider::Collider() : id_(nextColliderId++) {}

// A copy takes a fresh id, because contact pairs are keyed by id, and leaves slot_ at its default
// instead of copying the registration.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), id_(nextColliderId++) {}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (slot_.registered())
        if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->DropContacts(*this);
}

void Collider::OnEnable() {
    world().GetSystem<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace eng
