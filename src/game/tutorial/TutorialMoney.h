#pragma once
// The starting cash: whatever first reaches its trigger hands the player `moneyAmount` at once, and when the
// pile has shrunk away the first tutorial step completes. Gone at start once the tutorial is past that step.
#include "engine/core/Component.h"

namespace game {

class TutorialMoney : public eng::Behaviour<TutorialMoney> {
public:
    int moneyAmount = 20;

    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    std::string_view TypeName() const override { return "TutorialMoney"; }

private:
    eng::Routine RemoveIfTaken();
    void Shrunk();
};

}  // namespace game
