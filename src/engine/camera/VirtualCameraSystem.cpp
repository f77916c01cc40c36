/*
 * Runs the camera phase in order: the virtual cameras move, one of them is chosen, and the brains
 * receive it, so they read poses from this frame. The choice is made afresh on each call, so a
 * priority change needs no notice here.
 */
#include "engine/camera/VirtualCameraSystem.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace eng {

void VirtualCameraSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Camera) return;
    const float dt = world_.deltaTime();
    // Cameras that are not live advance too, so one that takes over is already following its
    // target.
    for (VirtualCamera* camera : cameras_)
        if (camera->isActiveAndEnabled()) camera->Advance(dt);
    VirtualCamera* live = LiveCamera();
    for (CameraBrain* brain : brains_)
        if (brain->isActiveAndEnabled()) brain->UpdateOutput(live, dt);
}

VirtualCamera* VirtualCameraSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras_) {
        if (!camera->isActiveAndEnabled()) continue;  // marked for destruction
        // With priorities 10, 20, 20 and stamps 7, 3, 5, the second beats the first on priority
        // and the third beats the second on stamp.
        if (!best || camera->priority() > best->priority() ||
            (camera->priority() == best->priority() && camera->stamp() > best->stamp()))
            best = camera;
    }
    return best;
}

void VirtualCameraSystem::Add(VirtualCamera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
void VirtualCameraSystem::Remove(VirtualCamera& camera) {
    std::erase(cameras_, &camera);
}
void VirtualCameraSystem::Add(CameraBrain& brain) {
    if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end()) brains_.push_back(&brain);
}
void VirtualCameraSystem::Remove(CameraBrain& brain) {
    std::erase(brains_, &brain);
}

}  // namespace eng
