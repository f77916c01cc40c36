#pragma once
// The motion of a prisoner's jump clip, on its model: while the animator plays the jump state the model hops
// forward and up into the car it faces, shrinking as it disappears inside.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class Animator;
}

namespace game {

class PrisonerJumpPose : public eng::Behaviour<PrisonerJumpPose> {
public:
    eng::Ref<eng::Animator> animator;  // found on this object when left empty
    std::string jumpState = "Jump";
    float clipLength = 1.0f;  // seconds of the jump clip
    float height = 1.3f;      // top of the hop above the ground
    float reach = 1.6f;       // forward distance covered, into the car

    void OnStart() override;
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "PrisonerJumpPose"; }

private:
    eng::Vec3 restPosition_{0};
    eng::Vec3 restScale_{1};
};

}  // namespace game
