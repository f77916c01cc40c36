#pragma once
// The main camera's brain: a component on the main camera's object. In the camera phase (after late
// updates) it takes the live virtual camera and writes its pose, lens and shake to this object's transform
// and Camera. When the live camera changes it blends from whatever it showed last (even mid-blend) to the
// new camera over `defaultBlend` as it reads at that moment, tracking the new camera while it moves.
// The first camera it ever shows is cut to. Blends and shakes run on game time, so a paused game holds
// the view.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace eng {

class CameraBrain : public Behaviour<CameraBrain> {
public:
    // Seconds; 0 (or less) cuts. A blend already running keeps the time it started with.
    float defaultBlend = 2.0f;
    Ease blendCurve = Ease::InOutCubic;

    // The brain on Camera::main()'s object, or nullptr.
    static CameraBrain* main();

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }
    // What the main camera was last given.
    const CameraState& output() const { return output_; }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "CameraBrain"; }

private:
    friend class VirtualCameraSystem;
    void UpdateOutput(VirtualCamera* live, float deltaTime);

    Ref<VirtualCamera> live_;
    bool hasOutput_ = false;
    CameraState output_;
    CameraState blendFrom_;
    bool blending_ = false;
    float blendDuration_ = 0;
    double blendElapsed_ = 0;
};

}  // namespace eng
