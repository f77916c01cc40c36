#pragma once
// Joystick walking relative to the main camera, gravity with a ground check at the feet, and a forward
// check that refuses to walk where there is no ground ahead.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"

namespace eng {
class CharacterController;
}

namespace game {

class CharacterAnimations;

class PlayerMovement : public eng::Behaviour<PlayerMovement> {
public:
    int playerIndex = 0;  // which pads react to this player
    eng::Ref<eng::CharacterController> characterController;
    eng::LayerMask groundLayer;
    // Its position is the centre and its local scale the half-size of the forward check box.
    eng::Ref<eng::Transform> forwardChecker;
    bool moving = false;
    float animSpeed = 0.0f;  // |horizontal| + |vertical| of the stick, 0..2
    eng::Ref<eng::Transform> groundCheck;
    float groundDistance = 0.4f;
    float gravity = -9.81f;
    eng::Vec4 forwardCheckerGizmoColor{0, 1, 0, 1};  // editor drawing only
    // Fed with the walking speed; found on this object when left empty.
    eng::Ref<CharacterAnimations> characterAnimations;

    bool isGrounded() const { return isGrounded_; }
    const eng::Vec3& velocity() const { return velocity_; }

    void OnUpdate() override;
    std::string_view TypeName() const override { return "PlayerMovement"; }

private:
    void ApplyGravity(float dt);
    void Walk(float dt);
    bool ForwardCheckPasses() const;
    // After a walk that `wanted` to go further than it went: along a walk-round body in the way instead.
    void SteerRound(const eng::Vec3& before, const eng::Vec3& wanted);

    eng::Vec3 velocity_{0};  // only the vertical part ever changes
    bool isGrounded_ = false;
    eng::Vec3 direction_{0};
};

}  // namespace game
