#pragma once
// A showcase car whose body (its first child) rolls in from where it was placed to the car's own origin.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace game {

class CPI2_CAR : public eng::Behaviour<CPI2_CAR> {
public:
    eng::Ref<eng::Transform> child;  // the moving body, taken at start
    float duration = 3.0f;
    eng::Ease moveEase = eng::kDefaultEase;

    void OnStart() override;
    std::string_view TypeName() const override { return "CPI2_CAR"; }
};

}  // namespace game
