#pragma once
// The gameplay cameras: the main set-ups (one live at priority 1, the rest resting at 0), the common camera
// that shows queued spots one at a time, and shakes through a camera's noise.
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/camera/CameraHelper.h"

namespace game {

class CameraController;

class VirtualCameraController : public eng::Behaviour<VirtualCameraController> {
public:
    static inline eng::Ref<VirtualCameraController> instance;

    eng::Ref<CameraController> cameraController;
    eng::Ref<eng::Transform> camsHolder;  // the main cameras are gathered under it at start
    CameraHelper commonCameraHelper;      // shows spots; constructions shake it
    std::vector<CameraHelper> mainCameraHelpersList;
    float transitionSeconds = 2.0f;  // real seconds one spot is shown

    // Makes the set-up live: its camera to 1, every other main set-up's camera to 0.
    void ChangeCameraBetweenCameraHelpers(const CameraHelper& _targetCameraHelper);
    // Queues a spot; the common camera shows the queue in order, each for transitionSeconds plus a 1 s gap.
    void StartCameraTransitionToCommonCameraHelperRoutine(eng::Transform& target);
    // Puts the common camera at the spot's pose and makes it live over the main set-ups.
    void ChangeCameraToCommonTarget(eng::Transform& target);
    // After that many real seconds (at least one frame) the live main set-up takes the view back.
    void RemoveCameraFromTarget(float _waitSeconds);
    void StartShake(eng::Ref<eng::VirtualCamera> shakerCam, float shakeAmplitude, float shakeAfterScs);
    // Needs nothing of the controller, so any component may run it.
    static eng::Routine ShakeRoutine(eng::Ref<eng::VirtualCamera> shakerCam, float shakeAmplitude,
                                     float shakeAfterScs);

    const CameraHelper& activeCameraHelper() const { return activeCameraHelper_; }
    const std::vector<eng::Ref<eng::Transform>>& targetesList() const { return targetesList_; }
    bool camTransitionInProgress() const { return camTransitionInProgress_; }

    int ExecutionOrder() const override { return -40; }
    void OnCreate() override { instance = eng::Ref<VirtualCameraController>(this); }
    void OnStart() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "VirtualCameraController"; }

private:
    eng::Routine SpotRoutine();
    eng::Routine RemoveCameraRoutine(float waitSeconds);

    CameraHelper activeCameraHelper_;
    std::vector<eng::Ref<eng::Transform>> targetesList_;
    bool camTransitionInProgress_ = false;
};

}  // namespace game
