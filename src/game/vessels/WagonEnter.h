#pragma once
// The volume inside a wagon. While the player is aboard the wagon's inside camera takes the view; stepping
// out with nobody bad left aboard closes the doors and sends the train off without pay.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Wagon;
class Train;

class WagonEnter : public eng::Behaviour<WagonEnter> {
public:
    static constexpr int kInsidePriority = 10;

    eng::Ref<Wagon> wagon;  // found among its ancestors
    eng::Ref<Train> train;  // that wagon's train

    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "WagonEnter"; }
};

}  // namespace game
