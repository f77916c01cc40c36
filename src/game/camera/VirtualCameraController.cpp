/*
 * Decides which gameplay camera is live by setting priorities: 1 for the one shown, 0 for the
 * others. Main set-ups are switched directly and the last one is remembered. Spots are queued and
 * shown one by one through the common camera, after which the remembered set-up takes the view
 * back. Shakes are separate routines that only touch a camera's noise.
 */
#include "game/camera/VirtualCameraController.h"

#include "engine/core/World.h"
#include "game/camera/CameraController.h"

namespace game {

void VirtualCameraController::OnStart() {
    for (CameraHelper& helper : mainCameraHelpersList) {
        eng::VirtualCamera* cam = helper.virtualCam.get();
        if (!cam) continue;
        if (camsHolder) cam->transform().SetParent(camsHolder.get(), true);
        // Must be measured before SetTargetChar below, which places the camera by this offset.
        if (helper.target) helper.offset = cam->transform().position() - helper.target->position();
    }
    const int first = cameraController ? cameraController->firstCameraHelperIndex : -1;
    // Covers a missing controller, an empty list and a bad index: with three set-ups only 0 to 2
    // pass.
    if (first < 0 || first >= static_cast<int>(mainCameraHelpersList.size())) return;
    cameraController->SetTargetChar(mainCameraHelpersList[static_cast<std::size_t>(first)], first);
}

void VirtualCameraController::OnDisable() {
    // Disabling stopped the spot routine; the next request starts it again on what is still queued.
    camTransitionInProgress_ = false;
}

void VirtualCameraController::ChangeCameraBetweenCameraHelpers(const CameraHelper& _targetCameraHelper) {
    // Kept so that RemoveCameraRoutine knows which set-up to return to after a spot.
    activeCameraHelper_ = _targetCameraHelper;
    if (_targetCameraHelper.virtualCam) _targetCameraHelper.virtualCam->SetPriority(1);
    for (CameraHelper& helper : mainCameraHelpersList) {
        // Compares cameras, not entries, so another set-up sharing the live camera does not lower
        // it.
        if (helper.virtualCam == _targetCameraHelper.virtualCam) continue;
        if (helper.virtualCam) helper.virtualCam->SetPriority(0);
    }
}

void VirtualCameraController::StartCameraTransitionToCommonCameraHelperRoutine(eng::Transform& target) {
    // Queued before the checks, so a spot requested while another is shown, or while this
    // component is disabled, is not lost.
    targetesList_.push_back(eng::Ref<eng::Transform>(target));
    if (camTransitionInProgress_ || !isActiveAndEnabled()) return;
    camTransitionInProgress_ = true;
    StartRoutine(SpotRoutine());
}

// Shows the front spot, releases the view, then pauses a second. With the default 2 s, three spots
// take about 9 s.
eng::Routine VirtualCameraController::SpotRoutine() {
    while (!targetesList_.empty()) {
        // A spot removed from the scene meanwhile is dropped without a view.
        if (eng::Transform* spot = targetesList_.front().get()) {
            ChangeCameraToCommonTarget(*spot);
            co_await eng::WaitRealSeconds(transitionSeconds);
            RemoveCameraFromTarget(0);
            // Requests only append, so after the wait the front is still the spot just shown. It
            // stays queued until now, which means a spot cut short by disabling is shown again.
            targetesList_.erase(targetesList_.begin());
            co_await eng::WaitRealSeconds(1);
        } else {
            targetesList_.erase(targetesList_.begin());
        }
    }
    // No wait lies between finding the queue empty and this line, so no request can slip in and be
    // left without a routine.
    camTransitionInProgress_ = false;
}

void VirtualCameraController::ChangeCameraToCommonTarget(eng::Transform& target) {
    eng::VirtualCamera* common = commonCameraHelper.virtualCam.get();
    if (!common) return;
    // The pose is copied once; the camera does not follow a spot that moves. The remembered main
    // set-up is left as it was.
    common->transform().SetPosition(target.position());
    common->transform().SetRotation(target.rotation());
    common->SetPriority(1);
    for (CameraHelper& helper : mainCameraHelpersList)
        if (helper.virtualCam && helper.virtualCam.get() != common) helper.virtualCam->SetPriority(0);
}

void VirtualCameraController::RemoveCameraFromTarget(float _waitSeconds) {
    if (!isActiveAndEnabled()) return;
    StartRoutine(RemoveCameraRoutine(_waitSeconds));
}

eng::Routine VirtualCameraController::RemoveCameraRoutine(float waitSeconds) {
    co_await eng::WaitRealSeconds(waitSeconds);
    // Read after the wait, so a set-up switched to in the meantime gets the view.
    if (activeCameraHelper_.virtualCam) activeCameraHelper_.virtualCam->SetPriority(1);
    if (commonCameraHelper.virtualCam) commonCameraHelper.virtualCam->SetPriority(0);
}

void VirtualCameraController::StartShake(eng::Ref<eng::VirtualCamera> shakerCam, float shakeAmplitude,
                                         float shakeAfterScs) {
    if (!shakerCam || !isActiveAndEnabled()) return;
    StartRoutine(ShakeRoutine(std::move(shakerCam), shakeAmplitude, shakeAfterScs));
}

eng::Routine VirtualCameraController::ShakeRoutine(eng::Ref<eng::VirtualCamera> shakerCam,
                                                   float shakeAmplitude, float shakeAfterScs) {
    if (shakeAfterScs > 0) co_await eng::WaitSeconds(shakeAfterScs);
    // The camera may have been destroyed during the delay, hence a check after each wait.
    if (!shakerCam) co_return;
    shakerCam->noiseAmplitudeGain = shakeAmplitude;
    co_await eng::WaitSeconds(1);
    // An earlier shake's end also stills a later one that is still running.
    if (shakerCam) shakerCam->noiseAmplitudeGain = 0;
}

}  // namespace game
