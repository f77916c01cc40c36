#pragma once
// On a prisoner's animated model: the jump clip's events count the prisoner into the police car, let the
// car check its target and remove the prisoner.
#include "engine/core/Component.h"

namespace game {

class PrisonerAnimations : public eng::Behaviour<PrisonerAnimations> {
public:
    void LastJump();
    void CheckStatus();
    // Removes the whole prisoner, the model's parent.
    void Kill();
    void TurnOnComponents() {}

    bool OnAnimationEvent(std::string_view name, int argument) override;
    std::string_view TypeName() const override { return "PrisonerAnimations"; }
};

}  // namespace game
