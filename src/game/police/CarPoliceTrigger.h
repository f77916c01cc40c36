#pragma once
// The hand-over pad beside the police car: the player or a police assistant standing in it hands the
// prisoners that follow it over one by one, last in the file first, one fill of the car's progress image
// each. A trip takes no more than the car's target, however many leaders stand in it or come back.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PoliceCar;
class PrisonerEscort;

class CarPoliceTrigger : public eng::Behaviour<CarPoliceTrigger> {
public:
    eng::Ref<PoliceCar> policeCar;  // found on this object or its nearest ancestor with one

    // Prisoners handed over since the car last showed the pad.
    int handedOverThisTrip() const { return handedOver_; }

    void OnEnable() override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "CarPoliceTrigger"; }

private:
    eng::Routine PlayerHandOver();
    eng::Routine AssistantHandOver(eng::Ref<PrisonerEscort> assistant);
    bool TripFull() const;
    // One fill: when it completes the last prisoner of `line` is handed over, if there still is one.
    void StartFill(eng::Ref<eng::Transform> line, bool haptic);
    void HandOverLast(eng::Transform* line, bool haptic);
    void ResetFill();

    eng::RoutineHandle playerRoutine_;
    eng::RoutineHandle assistantRoutine_;
    int handedOver_ = 0;
};

}  // namespace game
