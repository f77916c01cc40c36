/*
 * Takes a camera set-up, places its camera at the stored offset from the target and hands the
 * set-up to VirtualCameraController, which makes it live; the optional late-update follow then
 * eases that camera after the target.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/camera/VirtualCameraController.h"

namespace game {

void CameraController::SetTargetChar(const CameraHelper& _cameraHelper, int) {
    target_ = _cameraHelper.target;
    targetCamera_ = _cameraHelper.virtualCam ? eng::Ref<eng::Transform>(_cameraHelper.virtualCam->transform())
                                             : eng::Ref<eng::Transform>();
    if (target_ && targetCamera_) {
        targetCamera_->SetPosition(target_->position() + _cameraHelper.offset);
        offset_ = targetCamera_->position() - target_->position();
    }
    if (VirtualCameraController::instance)
        VirtualCameraController::instance->ChangeCameraBetweenCameraHelpers(_cameraHelper);
}

void CameraController::OnLateUpdate() {
    if (!followWithcode || !target_ || !targetCamera_) return;
    // The share of the remaining gap closed this frame: speed 5 at 0.02 s gives 0.1. The clamp
    // keeps a long frame from overshooting the target.
    const float f = std::clamp(followSpeed * world().deltaTime(), 0.0f, 1.0f);
    const eng::Vec3 p = targetCamera_->position();
    const eng::Vec3 q = target_->position() + offset_;
    targetCamera_->SetPosition(p + (q - p) * f);
    if (onlyHorizontal) targetCamera_->SetLocalPosition({targetCamera_->localPosition().x, 0, 0});
}

}  // namespace game
