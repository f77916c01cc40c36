#pragma once
// The police zone's search ring. Shown when a rejected car has parked; the player or the lane's police
// assistant standing in it until its ring is full has the car searched, then the zone hides again.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class Customs;

class PoliceZoneTrigger : public eng::Behaviour<PoliceZoneTrigger> {
public:
    eng::Ref<Customs> custom;
    eng::Ref<eng::MeshRenderer> fill;  // the ring; its material's "_Fill_Amount" draws the progress
    float fillDuration = 1.2f;

    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "PoliceZoneTrigger"; }

private:
    void TweenFill(float end, float duration, bool searchWhenFull);
    void Filled();

    eng::Ref<eng::Object> searcher_;  // the latest to step in: the player or a police assistant
};

}  // namespace game
