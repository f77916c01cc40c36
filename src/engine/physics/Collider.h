#pragma once
// The base of every collider. An enabled collider on an active object takes part in trigger contacts and
// (when solid) in overlap queries and character-controller moves. Shapes follow the object's world pose and
// scale and the collider's own centre and sizes, whenever they change.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/physics/Shape.h"

namespace eng {

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);

    bool isTrigger() const { return isTrigger_; }
    // Acts like disabling then enabling: current contacts end without an exit, and overlaps are found
    // again at the next pass under the new flag.
    void SetIsTrigger(bool trigger);

    // Worked out afresh at each call.
    virtual Shape WorldShape() const = 0;
    Bounds bounds() const { return WorldShape().bounds(); }
    // The same shape and its bounds, kept from the last call while the world matrix and the collider's
    // own form stay the same (most colliders never move, and every pass and query reads every one).
    struct Placed {
        Shape shape;
        Bounds bounds;
    };
    const Placed& placed() const;
    // Creation order; contacts are delivered in this order.
    std::uint32_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Collider"; }

protected:
    // What decides the shape besides the world matrix: the collider's own centre and sizes. It has no
    // padding, so two forms of the same values are equal byte for byte.
    struct Form {
        Vec3 center{0};
        Vec3 size{0};
        float height = 0;
        int direction = 0;
    };
    virtual Form LocalForm() const = 0;

private:
    friend class PhysicsWorld;
    struct Kept {
        Mat4 matrix{0};
        Form form;
        bool valid = false;
    };
    mutable Kept kept_;
    mutable Placed placed_;
    bool isTrigger_ = false;
    std::uint32_t id_;
    RegistrySlot slot_;
};

}  // namespace eng
