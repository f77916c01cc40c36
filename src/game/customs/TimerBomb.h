#pragma once
// The bomb a bad vehicle throws at the track: it shakes through its fuse, blows up (the lane's rails give
// way to the wreck) and clears itself away a few seconds later.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Customs;

class TimerBomb : public eng::Behaviour<TimerBomb> {
public:
    float time = 2.0f;  // fuse: seconds of shaking before the blast
    eng::Ref<eng::Object> dynamite;
    eng::Ref<eng::Object> explosion;

    // `customs` may be null: the bomb then blows up without touching any rails.
    void BOOM(Customs* customs);

    std::string_view TypeName() const override { return "TimerBomb"; }

private:
    eng::Routine Fuse(eng::Ref<Customs> customs, bool hasLane);
};

}  // namespace game
