#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldFrame.h"

namespace eng {

namespace {
constexpr int kPushIterations = 4;
constexpr int kMaxSubSteps = 64;
}  // namespace

Shape CharacterController::WorldShape() const {
    const WorldFrame frame(transform().localToWorld());
    const Vec3 up = math::kUp;  // the capsule stays upright whatever the object's rotation
    return frame.Capsule(center, 1, radius, height, &up);
}

void CharacterController::OnCreate() {
    world().GetSystem<PhysicsWorld>().AddBodyObject(gameObject());
    bodySlot_.index = 0;
}

void CharacterController::OnDestroy() {
    if (!bodySlot_.registered()) return;
    bodySlot_.index = -1;
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->RemoveBodyObject(gameObject());
}

CollisionFlags CharacterController::Move(const Vec3& displacement) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    const PhysicsWorld& physics = world().GetSystem<PhysicsWorld>();
    const Shape start = WorldShape();
    const float gap = std::max(skinWidth, 0.0f);

    // Everything the move could touch, pushes included.
    const Bounds from = start.bounds();
    const Bounds region = from.Union(from.Translated(displacement)).Expanded(start.radius + gap);
    std::vector<Shape> solids;
    physics.GatherSolids(region, *this, solids);

    // Sub-steps no longer than half the radius, so a thin wall cannot be passed through.
    const float maxStep = std::max(start.radius * 0.5f, 0.01f);
    const int steps =
        std::clamp(static_cast<int>(std::ceil(glm::length(displacement) / maxStep)), 1, kMaxSubSteps);
    const float steepest = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));

    CollisionFlags flags = CollisionFlags::None;
    Vec3 offset(0), remaining = displacement;
    for (int s = 0; s < steps; ++s) {
        const Vec3 step = remaining / static_cast<float>(steps - s);
        offset += step;
        remaining -= step;
        for (int iteration = 0; iteration < kPushIterations; ++iteration) {
            Shape moved = start;
            moved.center += offset;
            Contact deepest, contact;
            for (const Shape& solid : solids)
                if (Shape::CapsuleContact(moved, solid, gap, contact) && contact.depth > deepest.depth)
                    deepest = contact;
            if (deepest.depth <= 1e-6f) break;

            Vec3 normal = deepest.normal;
            float depth = deepest.depth;
            const float feet = moved.center.y - moved.halfExtents.x - moved.radius;
            if (!deepest.deep && normal.y > 1e-4f && normal.y < 1 - 1e-6f) {
                const Vec3 flat(normal.x, 0, normal.z);
                if (normal.y >= steepest || deepest.point.y - feet <= stepOffset) {
                    // Ground that can be walked, or a step: lift straight up until the lower cap clears it,
                    // so that falling onto it does not slide the controller sideways.
                    const float reach = moved.radius + gap, dist = reach - depth;
                    const float across = dist * glm::length(flat);
                    depth = std::sqrt(std::max(reach * reach - across * across, 0.0f)) - dist * normal.y;
                    normal = math::kUp;
                } else if (glm::length(flat) > 1e-4f) {
                    // Too steep and too high to climb: it blocks like a wall.
                    normal = glm::normalize(flat);
                }
            }
            offset += normal * depth;
            flags = flags | (normal.y > 0.7f    ? CollisionFlags::Below
                             : normal.y < -0.7f ? CollisionFlags::Above
                                                : CollisionFlags::Sides);
            // Slide: what is left of the move loses its part into the surface.
            const float into = glm::dot(remaining, normal);
            if (into < 0) remaining -= normal * into;
        }
    }
    if (offset != Vec3(0)) transform().Translate(offset);
    return flags;
}

}  // namespace eng
