#pragma once
// Makes a cash bundle pop in each time it is shown: a short scale shake and a bouncy quarter turn.
#include "engine/core/Component.h"

namespace game {

class MoneyAppearEffect : public eng::Behaviour<MoneyAppearEffect> {
public:
    float minDuration = 0.3f;  // range of the pop-in duration, seconds
    float maxDuration = 0.5f;

    void OnEnable() override;
    std::string_view TypeName() const override { return "MoneyAppearEffect"; }
};

}  // namespace game
