/*
 * Wraps the arguments of each query in a Shape and passes it to the PhysicsWorld of the current
 * world, which does the filtering and the exact tests. Without a PhysicsWorld the answer is false
 * or an empty list, not an error.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Physics::OverlapSphereAny(const Vec3& center, float radius, LayerMask mask) {
    const auto* physics = World::Current().FindSystem<PhysicsWorld>();
    return physics && physics->OverlapAny(Shape::Sphere(center, radius), mask);
}

bool Physics::OverlapBoxAny(const Vec3& center, const Vec3& halfExtents, LayerMask mask) {
    const auto* physics = World::Current().FindSystem<PhysicsWorld>();
    return physics && physics->OverlapAny(Shape::Box(center, halfExtents), mask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    if (const auto* physics = World::Current().FindSystem<PhysicsWorld>())
        physics->Overlap(Shape::Sphere(center, radius), mask, out);
    return out;
}

}  // namespace eng
