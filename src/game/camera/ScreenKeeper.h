#pragma once
// Keeps a world-space card on the screen: when the card, `halfWidth` metres either side of its object, would
// stick out past the left or right edge of the main camera's view, it slides sideways (along the camera's
// right) until it fits, by at most `maxSlide` metres; otherwise it stands where the scene put it. Past that,
// it leaves the screen with what it belongs to rather than staying pinned to the edge over other things.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class ScreenKeeper : public eng::Behaviour<ScreenKeeper> {
public:
    float halfWidth = 1.0f;  // metres
    float margin = 10.0f;    // screen pixels kept clear at the edge
    float maxSlide = 0.0f;   // metres; 0 slides as far as it takes

    // After the camera follow has moved the camera this frame.
    int ExecutionOrder() const override { return 110; }
    void OnStart() override;
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "ScreenKeeper"; }

private:
    eng::Vec3 home_{0};  // the local position the scene gave it
};

}  // namespace game
