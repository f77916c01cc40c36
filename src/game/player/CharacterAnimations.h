#pragma once
// Feeds the character's animator from the walking speed and picks one random idle pose per stop.
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

namespace game {

class CharacterAnimations : public eng::Behaviour<CharacterAnimations> {
public:
    eng::Ref<eng::Animator> animator;

    void StartMoveAnim(float speed, bool randomIdleAgain);
    void GoIdle();

    std::string_view TypeName() const override { return "CharacterAnimations"; }

private:
    bool randomIdleOnce_ = false;  // an idle pose was picked since the player last moved
};

}  // namespace game
