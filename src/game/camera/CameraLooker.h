#pragma once
// A billboard: turns its forward axis toward the live gameplay camera every frame.
#include "engine/core/Component.h"

namespace game {

class CameraLooker : public eng::Behaviour<CameraLooker> {
public:
    bool look = true;

    // After the code follow has moved the camera this frame.
    int ExecutionOrder() const override { return 100; }
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "CameraLooker"; }
};

}  // namespace game
