#pragma once
// Footstep dust: the walk animation's footfall events leave a puff where the foot was.
#include "engine/core/Component.h"

namespace game {

class CharAnimationEventController : public eng::Behaviour<CharAnimationEventController> {
public:
    eng::Ref<eng::Object> leftLegParticle;  // templates of the puffs
    eng::Ref<eng::Object> rightLegParticle;
    eng::Ref<eng::Transform> leftLeg;
    eng::Ref<eng::Transform> rightLeg;
    bool player = false;  // only the player's model raises dust

    // 1 = left foot, 2 = right foot.
    void PlayParticle(int index);

    bool OnAnimationEvent(std::string_view name, int argument) override;
    std::string_view TypeName() const override { return "CharAnimationEventController"; }
};

}  // namespace game
