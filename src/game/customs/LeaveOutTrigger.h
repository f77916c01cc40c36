#pragma once
// The volume around a lane's decision spot. Walking out of it while the decision panel is open closes the
// panel without a decision and arms the scanner pad again for the same vehicle; the lane stays on hold.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Customs;

class LeaveOutTrigger : public eng::Behaviour<LeaveOutTrigger> {
public:
    eng::Ref<Customs> customs;

    void OnStart() override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "LeaveOutTrigger"; }
};

}  // namespace game
