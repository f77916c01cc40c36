#pragma once
// An arrow on the screen's edge toward what the tutorial's arrow points at, while that target is off the
// screen or under the step's banner: it sits where the line from the player toward the target leaves the
// clear part of the screen, and points along it. Hidden while the target is in view or there is none.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class TutorialEdgeMarker : public eng::Behaviour<TutorialEdgeMarker> {
public:
    eng::Ref<eng::Object> marker;  // a UI element on the screen's canvas; its sprite points up
    float inset = 44.0f;           // screen pixels from the edge (or the banner) to the marker's centre

    bool shown() const;

    // After the camera controllers, with the frame's view.
    int ExecutionOrder() const override { return 120; }
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "TutorialEdgeMarker"; }
};

}  // namespace game
