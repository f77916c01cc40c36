#pragma once
// The showcase repair pad: when its ring is full the working scanner replaces the broken one.
#include "game/tutorial/ShowcaseTrigger.h"

namespace game {

class CPI1_Trigger : public eng::Behaviour<CPI1_Trigger, ShowcaseTrigger> {
public:
    eng::Ref<eng::Object> workingScanner;
    eng::Ref<eng::Object> brokerScanner;  // the broken one

    std::string_view TypeName() const override { return "CPI1_Trigger"; }

protected:
    void Filled() override;
};

}  // namespace game
