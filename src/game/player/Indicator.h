#pragma once
// An arrow at its object that turns toward a target while the target is far enough away (and, with a far
// limit, near enough).
#include "engine/core/Component.h"

namespace game {

class Indicator : public eng::Behaviour<Indicator> {
public:
    float distanceToHide = 0.0f;     // hidden at this horizontal distance or closer
    float maxDistanceToHide = 0.0f;  // with haveMaxDistance, hidden beyond this straight-line distance
    bool haveMaxDistance = false;
    eng::Ref<eng::Object> indicatorObj;  // the arrow
    eng::Ref<eng::Transform> target;     // empty hides the arrow

    // After all movement, so the arrow points from where the player ended the frame.
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "Indicator"; }

private:
    void Hide();
};

}  // namespace game
