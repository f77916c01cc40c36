#pragma once
// Named camera transitions: a request blends to the slot's camera, holds it, and blends back.
#include <string>

namespace game {

class TransitionManager {
public:
    bool active = false;
    // 0 when a slot of that name exists and its transition was queued; -1 otherwise.
    float DoTransition(const std::string& cameraName);
    void ResetCameras();
};

}  // namespace game
