#pragma once
// The entrance of one road piece each time it is shown: it starts a little low and tilted, jumps up while
// tilting further, tilts back and falls into place with a punch and a puff of dust.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace game {

class RoadAnimations : public eng::Behaviour<RoadAnimations> {
public:
    float startOffsetYpos = -1.0f;
    bool jump = true;
    float jumpHeight = 5.0f;
    float jumpDuration = 0.5f;
    float fallDuration = 0.2f;  // also the final tilt back
    float punchDuration = 0.2f;
    float punchPower = 0.2f;
    bool rotate = true;
    float startOffsetXrot = -30.0f;
    float finalRotOnJump = 45.0f;
    float rotationDuration = 0.3f;
    eng::Ease upEase = eng::Ease::Linear;
    eng::Ease downEase = eng::Ease::Linear;

    void OnEnable() override;
    std::string_view TypeName() const override { return "RoadAnimations"; }
};

}  // namespace game
