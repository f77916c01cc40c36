#pragma once
// The base of every collider. An enabled collider on an active object takes part in trigger contacts and
// (when solid) in overlap queries and character-controller moves. Shapes follow the object's world pose and
// scale, read afresh at every physics pass.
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

    virtual Shape WorldShape() const = 0;
    Bounds bounds() const { return WorldShape().bounds(); }
    // Creation order; contacts are delivered in this order.
    std::uint32_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Collider"; }

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    std::uint32_t id_;
    RegistrySlot slot_;
};

}  // namespace eng
