#pragma once
// The donut counter: while the player stands in it, donuts fly into the hand pile one at a time until the
// pile is full. Donuts are free; tired assistants eat them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class DonutShop : public eng::Behaviour<DonutShop> {
public:
    eng::Ref<eng::Object> donutPrefab;    // tagged "Donut"
    eng::Ref<eng::Transform> donutPoint;  // where each donut appears
    eng::Ref<eng::Image> fill;            // the next donut's progress ring
    float interval = 0.5f;                // seconds per donut

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "DonutShop"; }

private:
    eng::Routine HandOut();

    eng::RoutineHandle handOut_;
};

}  // namespace game
