#pragma once
// The exit barrier's standing pad. An accepted honest vehicle shows it and waits; the player or the gate
// assistant stands on it until its fill is full, the boom swings up and `canGo` lets the vehicle through.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class PrisonerEscort;

class Customs;

class SchlagTrigger : public eng::Behaviour<SchlagTrigger> {
public:
    bool canGo = false;                    // the barrier is open for the waiting vehicle, which clears it
    bool occupied = false;                 // while set, leaving the pad keeps the fill
    eng::Ref<eng::Transform> schlahStick;  // the boom
    float stickUpDuration = 1.0f;
    eng::Ref<eng::Image> fill;
    float fillDuration = 1.2f;
    eng::Ref<Customs> custom;  // on the pad's grandparent
    bool forTrain = false;     // swings in local space and leaves the tutorial alone

    bool ReturnStatus() const { return canGo; }
    // Swings the boom up and, `holdSeconds` after it is up, back down across the road.
    void RaiseBoom(float holdSeconds);

    void OnEnable() override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "SchlagTrigger"; }

private:
    void Filled(PrisonerEscort* gateAssistant);
};

}  // namespace game
