#pragma once
// Makes a stacked item trail the point it follows, higher items more slowly, so the pile sways like a
// soft tower. Starts disabled; the stack enables it when the item lands.
#include "engine/core/Component.h"

namespace game {

class Wobblinger : public eng::Behaviour<Wobblinger> {
public:
    eng::Ref<eng::Transform> target;  // the stack's follow point
    float rotationSpeed = 0.0f;
    float followSpeed = 0.0f;  // follow rate of the bottom item
    float multiplier = 0.0f;   // follow rate lost per place up the stack
    float minFixedFollowSpeed = 0.0f;
    float fixedFollowSpeed = 0.0f;  // the rate in use, fixed when wobbling starts
    float offset = 0.0f;            // height step per place

    void SetUpWobblinger(eng::Transform* _target, float _offset);

    void OnUpdate() override;
    std::string_view TypeName() const override { return "Wobblinger"; }
};

}  // namespace game
