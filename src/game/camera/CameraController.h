#pragma once
// Which main set-up is followed, and an optional follow written in the game's own code (late update).
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/camera/CameraHelper.h"

namespace game {

class CameraController : public eng::Behaviour<CameraController> {
public:
    bool followWithcode = false;     // move the live camera here every frame
    bool onlyHorizontal = false;     // after each step keep only the camera's local x
    int firstCameraHelperIndex = 0;  // the set-up live at start
    float followSpeed = 5.0f;        // per second

    // Makes the set-up the followed, live one; the index is not used.
    void SetTargetChar(const CameraHelper& _cameraHelper, int _targetCameraHelperIndex = 0);

    eng::Transform* target() const { return target_.get(); }
    eng::Transform* targetCamera() const { return targetCamera_.get(); }
    const eng::Vec3& offset() const { return offset_; }

    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "CameraController"; }

private:
    eng::Ref<eng::Transform> target_;
    eng::Ref<eng::Transform> targetCamera_;
    eng::Vec3 offset_{0};
};

}  // namespace game
