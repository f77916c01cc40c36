#pragma once
// The police zone's collect point: the seized contraband boxes wait here as its children, newest last, and
// move into the player's hands when the player walks in (carried donuts are thrown away first).
#include "engine/core/Component.h"

namespace game {

class PoliceZoneCollect : public eng::Behaviour<PoliceZoneCollect> {
public:
    float collectInterval = 0.2f;  // one box's flight onto the hand pile, and the spacing between boxes

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "PoliceZoneCollect"; }

private:
    eng::Routine Collect();

    eng::RoutineHandle collectRoutine_;
};

}  // namespace game
