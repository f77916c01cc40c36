#pragma once
// Marks its object (and every collider under it) as one movable body for trigger contacts. A dynamic body
// (not kinematic) is moved by the physics pass: velocity integrates the accelerations added since the last
// pass, plus gravity when `useGravity` is set. Bodies do not collide with anything.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"

namespace eng {

class Rigidbody final : public Behaviour<Rigidbody> {
public:
    bool isKinematic = false;  // moved only by writes to its transform
    bool useGravity = false;
    Vec3 velocity{0};

    // Taken into the velocity at the next physics pass, whatever the body's mass.
    void AddAcceleration(const Vec3& acceleration) { pendingAcceleration_ += acceleration; }

    void OnCreate() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "Rigidbody"; }

private:
    friend class PhysicsWorld;
    Vec3 pendingAcceleration_{0};
    RegistrySlot slot_;
};

}  // namespace eng
