#pragma once
// The player's upright capsule: moved only by Move, which sweeps it against solid colliders and slides it
// along them. It is also the player's one contact collider, a movable solid capsule in trigger contacts.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace eng {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Any(CollisionFlags f, CollisionFlags mask) {
    return (static_cast<std::uint8_t>(f) & static_cast<std::uint8_t>(mask)) != 0;
}

class CharacterController final : public Behaviour<CharacterController, Collider> {
public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;   // obstacle edges up to this height above the feet are climbed
    float slopeLimit = 45.0f;  // degrees; steeper contacts above the step height block like walls
    float skinWidth = 0.01f;   // the gap kept between the capsule and solids

    // Moves by `displacement`, stopping at solid colliders and sliding along them; solids already inside
    // the capsule push it out. Does nothing while the controller is disabled or its object inactive.
    CollisionFlags Move(const Vec3& displacement);

    Shape WorldShape() const override;
    void OnCreate() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "CharacterController"; }

private:
    Form LocalForm() const override { return {center, Vec3(radius, 0, 0), height, 0}; }
    RegistrySlot bodySlot_;  // registered as a body at creation
};

}  // namespace eng
