#pragma once
// The police zone's wooden barrier: its moving part dips and comes back up when a car is searched.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class WoodPolice : public eng::Behaviour<WoodPolice> {
public:
    float startPosY = 0.0f;   // rest local height of the moving part
    float downOffset = 0.0f;  // how far it dips
    float returnDelay = 2.0f;
    float actionDuration = 0.5f;  // the dip; the return takes three times as long
    eng::Ref<eng::Transform> child;

    void Open();

    void OnStart() override;
    std::string_view TypeName() const override { return "WoodPolice"; }
};

}  // namespace game
