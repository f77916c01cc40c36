#pragma once
// Named camera transitions: a request blends to the slot's camera, holds it, and blends back. Requests that
// arrive while one runs wait their turn; the routines run on the game manager's component, on real time.
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

class TransitionManager {
public:
    struct CameraSlot {
        std::string name;  // matched exactly, case-sensitive
        eng::Ref<eng::VirtualCamera> camera;
        float transitionDuration = 2.0f;     // blend in, and back
        float delay = 0.0f;                  // before the camera is raised
        float stayTime = 1.0f;               // held after the blend in
        bool returnBack = true;              // false: the camera stays until the next request
        bool disablePlayerMovement = false;  // the player stands still while it runs
    };

    static constexpr int kTransitionPriority = 50;

    bool active = false;                         // a transition holds the view
    eng::Ref<eng::VirtualCamera> currentCamera;  // the running or last kept transition's camera
    std::vector<CameraSlot> slots;

    // 0 when a slot of that name exists and its transition was queued; -1 otherwise. Lowers a running or
    // kept transition's camera at once either way.
    float DoTransition(const std::string& cameraName);
    // Every slot's camera to priority 0.
    void ResetCameras();

private:
    eng::Routine TransitionRoutine(CameraSlot slot);
};

}  // namespace game
