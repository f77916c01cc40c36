#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/World.h"

namespace eng {
namespace {
// Frames of float game time rarely add up to the duration exactly.
constexpr double kBlendEndSlack = 1e-4;

CameraState Mix(const CameraState& a, const CameraState& b, float w) {
    return {math::Lerp(a.position, b.position, w), math::Slerp(a.rotation, b.rotation, w),
            math::Lerp(a.fieldOfView, b.fieldOfView, w)};
}
}  // namespace

CameraBrain* CameraBrain::main() {
    Camera* camera = Camera::main();
    return camera ? camera->GetComponent<CameraBrain>() : nullptr;
}

void CameraBrain::OnEnable() {
    // Coming back shows the live camera at once rather than blending from a stale view.
    live_ = nullptr;
    hasOutput_ = false;
    blending_ = false;
    world().GetSystem<VirtualCameraSystem>().Add(*this);
}

void CameraBrain::OnDisable() {
    world().GetSystem<VirtualCameraSystem>().Remove(*this);
}

void CameraBrain::UpdateOutput(VirtualCamera* live, float deltaTime) {
    if (!live) {
        // Nothing to show: the view stays where it is, and the next camera blends from it.
        live_ = nullptr;
        blending_ = false;
        return;
    }
    if (live != live_.get()) {
        live_ = live;
        blending_ = hasOutput_ && defaultBlend > 0.0f;
        if (blending_) {
            blendFrom_ = output_;
            blendDuration_ = defaultBlend;
            blendElapsed_ = 0;
        }
    } else if (blending_) {
        blendElapsed_ += deltaTime;
    }

    const CameraState target = live->State();
    if (blending_ && blendElapsed_ + kBlendEndSlack >= blendDuration_) blending_ = false;
    if (blending_) {
        const float t = static_cast<float>(blendElapsed_ / blendDuration_);
        output_ = Mix(blendFrom_, target, Evaluate(blendCurve, t));
    } else {
        output_ = target;
    }
    hasOutput_ = true;

    transform().SetPosition(output_.position);
    transform().SetRotation(output_.rotation);
    if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = output_.fieldOfView;
}

}  // namespace eng
