#pragma once
// The showcase bridge pad: when its ring is full the bridge pops up and the lane's queue grows to five.
#include "game/tutorial/ShowcaseTrigger.h"

namespace game {

class Customs;

class CPI3_Trigger : public eng::Behaviour<CPI3_Trigger, ShowcaseTrigger> {
public:
    static constexpr int kQueueWithBridge = 5;

    eng::Ref<eng::Object> Bridge;
    eng::Ref<Customs> customs;

    std::string_view TypeName() const override { return "CPI3_Trigger"; }

protected:
    void Filled() override;
};

}  // namespace game
