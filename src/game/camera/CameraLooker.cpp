/*
 * Turns the object toward the active main set-up's camera, even while the common camera is showing
 * a spot.
 */
#include "game/camera/CameraLooker.h"

#include "engine/core/Object.h"
#include "game/camera/VirtualCameraController.h"

namespace game {

void CameraLooker::OnLateUpdate() {
    if (!look || !VirtualCameraController::instance) return;
    const eng::VirtualCamera* cam = VirtualCameraController::instance->activeCameraHelper().virtualCam.get();
    if (!cam) return;
    const eng::Vec3 direction = cam->transform().position() - transform().position();
    // At nearly zero distance there is no direction to build a rotation from, so the old one
    // stays.
    if (glm::length(direction) > 1e-5f) transform().SetRotation(eng::math::LookRotation(direction));
}

}  // namespace game
