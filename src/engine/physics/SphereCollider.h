#pragma once
// A sphere in the object's space; its radius grows with the largest axis of the world scale.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Behaviour<SphereCollider, Collider> {
public:
    Vec3 center{0};
    float radius = 0.5f;  // may change at run time: the next pass sees the new size

    Shape WorldShape() const override;
    std::string_view TypeName() const override { return "SphereCollider"; }

private:
    Form LocalForm() const override { return {center, Vec3(radius, 0, 0), 0, 0}; }
};

}  // namespace eng
