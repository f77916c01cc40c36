/*
 * Runs named camera transitions as routines on the game manager. DoTransition finds the slot and
 * starts a routine, which waits until `active` is free, raises the slot's camera, holds it and, if
 * asked, lowers it again. The camera brain's default blend is borrowed for the duration and put
 * back at the end.
 */
#include "game/camera/TransitionManager.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

namespace game {

float TransitionManager::DoTransition(const std::string& cameraName) {
    if (currentCamera) currentCamera->SetPriority(0);
    currentCamera = nullptr;

    const CameraSlot* slot = nullptr;
    for (const CameraSlot& s : slots)
        if (s.name == cameraName) {
            // With duplicate names the first slot wins.
            slot = &s;
            break;
        }
    if (!slot) {
        eng::Debug::LogError("<color=red><b>Camera Not Found!</b></color>");
        return -1.0f;
    }
    // The routine lives on the component that owns this record, so it cannot outlive it.
    GameManager* owner = GameManager::instance.get();
    if (!owner || &owner->transitionManager != this || !owner->isActiveAndEnabled()) {
        eng::Debug::LogWarning("Camera transition \"" + cameraName +
                               "\" has no active game manager to run on");
        return -1.0f;
    }
    owner->StartRoutine(TransitionRoutine(*slot));
    return 0.0f;
}

void TransitionManager::ResetCameras() {
    for (CameraSlot& s : slots)
        if (s.camera) s.camera->SetPriority(0);
}

// The slot is taken by value, so changes to `slots` during the waits cannot affect a transition
// already requested.
eng::Routine TransitionManager::TransitionRoutine(CameraSlot slot) {
    co_await eng::WaitEndOfFrame();
    // Requests made together run one after another, in the order they were made.
    co_await eng::WaitUntil([this] { return !active; });
    currentCamera = slot.camera;
    active = true;

    eng::Ref<eng::CameraBrain> brain(eng::CameraBrain::main());
    const float blendBefore = brain ? brain->defaultBlend : 0.0f;
    if (brain) brain->defaultBlend = slot.transitionDuration;

    if (slot.delay > 0) co_await eng::WaitRealSeconds(slot.delay);

    eng::Ref<PlayerMovement> frozen;
    if (slot.disablePlayerMovement && PlayerController::instance) {
        frozen = PlayerController::instance->playerMovement;
        if (frozen) frozen->SetEnabled(false);
    }

    if (slot.camera) slot.camera->SetPriority(kTransitionPriority);
    // Blend and hold are waited out together. With the defaults that is 2 + 1 seconds, and the way
    // back adds 2 more.
    co_await eng::WaitRealSeconds(slot.transitionDuration + slot.stayTime);

    if (slot.returnBack) {
        ResetCameras();
        co_await eng::WaitRealSeconds(slot.transitionDuration);
        // Skipped when the camera is to stay: currentCamera then still names it, which lets the
        // next DoTransition lower it.
        currentCamera = nullptr;
    }

    // Restored before a waiting transition can resume; otherwise that one would save this slot's
    // blend as the value to put back.
    if (brain) brain->defaultBlend = blendBefore;
    active = false;
    // Enables the component that was disabled above, even if PlayerController::instance has
    // changed since.
    if (frozen) frozen->SetEnabled(true);
}

}  // namespace game
