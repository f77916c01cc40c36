#pragma once
// A capsule in the object's space along one of its axes; `height` includes both caps.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Behaviour<CapsuleCollider, Collider> {
public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z

    Shape WorldShape() const override;
    std::string_view TypeName() const override { return "CapsuleCollider"; }

private:
    Form LocalForm() const override { return {center, Vec3(radius, 0, 0), height, direction}; }
};

}  // namespace eng
