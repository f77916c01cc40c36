/*
 * Gives colliders their ids, caches their world shapes and ties them to PhysicsWorld while
 * enabled. Enabling registers the collider and disabling unregisters it. In between, placed()
 * recomputes the shape and bounds only when the world matrix or local form differs from the kept
 * copy.
 */
#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
std::uint32_t nextColliderId = 1;
}

Collider::Collider() : id_(nextColliderId++) {}

// A copy takes the trigger flag but draws a new id, and its cache starts invalid, so its first
// placed() call computes afresh.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), id_(nextColliderId++) {}

const Collider::Placed& Collider::placed() const {
    const Mat4& matrix = transform().localToWorld();
    const Form form = LocalForm();
    // Byte for byte: the same bits give the same shape, and a NaN is never taken for itself.
    if (!kept_.valid || std::memcmp(&matrix, &kept_.matrix, sizeof matrix) != 0 ||
        std::memcmp(&form, &kept_.form, sizeof form) != 0) {
        placed_.shape = WorldShape();
        placed_.bounds = placed_.shape.bounds();
        kept_ = {matrix, form, true};
    }
    return placed_;
}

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
