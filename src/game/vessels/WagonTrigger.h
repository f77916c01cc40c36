#pragma once
// A ring beside a wagon: standing in it until it fills starts the wagon's x-ray, and the ring goes away.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class Wagon;

class WagonTrigger : public eng::Behaviour<WagonTrigger> {
public:
    eng::Ref<Wagon> wagon;  // found among its ancestors
    eng::Ref<eng::Image> fill;
    float fillDuration = 1.2f;

    void OnEnable() override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "WagonTrigger"; }
};

}  // namespace game
