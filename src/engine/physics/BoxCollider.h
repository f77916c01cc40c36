#pragma once
// A box in the object's space; rotated and scaled with it.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Behaviour<BoxCollider, Collider> {
public:
    Vec3 center{0};
    Vec3 size{1};

    Shape WorldShape() const override;
    std::string_view TypeName() const override { return "BoxCollider"; }

private:
    Form LocalForm() const override { return {center, size, 0, 0}; }
};

}  // namespace eng
