/*
 * Turns the joystick into walking on the ground plane through a character controller. Each frame
 * OnUpdate applies gravity first, then Walk works out direction_ from the stick and the main
 * camera, moves the body, and lets SteerRound compare the result with the step it wanted. The turn
 * comes last because it reads the direction_ that Walk has just written. While the controller is
 * missing or switched off none of this runs, so velocity_ and direction_ keep their last values.
 */
#include "game/player/PlayerMovement.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/player/CharacterAnimations.h"
#include "game/player/WalkRound.h"

namespace game {
namespace {

eng::Vec2 StickInput() {
    if (!UIController::instance || !UIController::instance->inGamePanel) return eng::Vec2(0);
    const InGamePanel& panel = *UIController::instance->inGamePanel;
    if (!panel.joystick) return eng::Vec2(0);
    return {panel.joystick->horizontal(), panel.joystick->vertical()};
}

MovementManager Tuning() {
    if (GameManager::instance) return GameManager::instance->movementManager;
    return MovementManager{};
}

}  // namespace

void PlayerMovement::OnUpdate() {
    // Kicks and cut-scenes park the player by switching the controller off.
    if (!characterController || !characterController->enabled()) return;
    const float dt = world().deltaTime();
    ApplyGravity(dt);
    Walk(dt);

    // With the stick at rest direction_ is zero and gives no heading to look along, so the last
    // rotation stays. A walk refused by the forward check still turns the player, since direction_
    // is set before that check.
    if (glm::dot(direction_, direction_) >= 1e-10f) {
        const eng::Quat goal = eng::math::LookRotation(direction_, eng::math::kUp);
        const float t = Tuning().playerRotationSpeed * dt;
        transform().SetRotation(eng::math::Lerp(transform().rotation(), goal, t));
    }
}

void PlayerMovement::ApplyGravity(float dt) {
    const eng::Vec3 feet = groundCheck ? groundCheck->position() : transform().position();
    isGrounded_ = eng::Physics::OverlapSphereAny(feet, groundDistance, groundLayer);
    // Resets the fall speed on the ground, where it would otherwise grow every frame; an upward
    // speed is left alone. With a gravity of -9.81 and a dt of 0.02, the speed goes from -0.1 to
    // about -0.296, which keeps the body pressed down.
    if (isGrounded_ && velocity_.y < 0) velocity_.y = -0.1f;
    velocity_.y += gravity * dt;
    characterController->Move(velocity_ * dt);
}

void PlayerMovement::Walk(float dt) {
    const eng::Vec2 stick = StickInput();
    const float h = stick.x, v = stick.y;
    eng::Vec3 forward = eng::math::kForward, right = eng::math::kRight;
    if (const eng::Camera* camera = eng::Camera::main()) {
        forward = camera->transform().forward();
        right = camera->transform().right();
    }
    // Not normalised: a diagonal walks faster, and a camera looking down shortens the forward part.
    direction_ = eng::Vec3(forward.x * v + right.x * h, 0, forward.z * v + right.z * h);

    animSpeed = std::abs(v) + std::abs(h);
    moving = animSpeed > 0;
    if (!ForwardCheckPasses()) {
        moving = false;  // the animator keeps its last speed
        return;
    }
    const eng::Vec3 before = transform().position();
    const eng::Vec3 wanted = direction_ * Tuning().playerMoveSpeed * dt;
    characterController->Move(wanted);
    SteerRound(before, wanted);
    if (!characterAnimations)
        characterAnimations = eng::Ref<CharacterAnimations>(GetComponent<CharacterAnimations>());
    if (characterAnimations) characterAnimations->StartMoveAnim(animSpeed, false);
}

void PlayerMovement::SteerRound(const eng::Vec3& before, const eng::Vec3& wanted) {
    const eng::Vec3 flat(wanted.x, 0, wanted.z);
    const float length = glm::length(flat);
    if (length < 1e-5f) return;
    const eng::Vec3 at = transform().position();
    const eng::Vec3 moved(at.x - before.x, 0, at.z - before.z);
    // Only progress along the wanted step counts, not a slide to the side. For a wanted step of
    // 0.1 the limit is 0.005: going 0.06 forward gives 0.006 and returns, going 0.04 gives 0.004
    // and steers.
    if (glm::dot(moved, flat) > 0.5f * length * length) return;  // it went most of the way
    // What stands just ahead of the body, at waist height.
    const eng::Vec3 ahead = flat / length;
    const float reach = characterController->radius + 0.15f;
    const eng::Vec3 probe = at + eng::Vec3(0, characterController->center.y, 0) + ahead * reach;
    for (eng::Collider* collider : eng::Physics::OverlapSphere(probe, 0.2f)) {
        if (!collider->GetComponent<WalkRound>()) continue;
        eng::Vec3 axis = collider->transform().forward();
        axis.y = 0;
        if (glm::length(axis) < 1e-4f) continue;
        axis = glm::normalize(axis);
        // Toward the end nearer the player; the part of the walk that pressed on the side goes along it.
        const float side = glm::dot(at - collider->transform().position(), axis);
        // With the body at z 0 facing +z and the player at z -1, side is -1 and the step goes
        // toward -z. Only the first marked body with a usable axis steers the player.
        characterController->Move(axis * (side < 0 ? -length : length));
        return;
    }
}

bool PlayerMovement::ForwardCheckPasses() const {
    if (!forwardChecker) return true;  // no check authored
    return eng::Physics::OverlapBoxAny(forwardChecker->position(), forwardChecker->localScale(), groundLayer);
}

}  // namespace game
