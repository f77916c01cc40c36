#pragma once
// The barrier's repair pad, shown while the barrier is broken: standing on it long enough puts the barrier
// back together and ends the lane's broken state. The repair is free.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class Customs;
class SchlagAnimations;

class RepairTrigger : public eng::Behaviour<RepairTrigger> {
public:
    eng::Ref<::game::SchlagAnimations> SchlagAnimations;
    eng::Ref<Customs> customs;
    eng::Ref<eng::Image> fill;
    float fillDuration = 5.0f;

    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "RepairTrigger"; }

private:
    void Filled();
};

}  // namespace game
