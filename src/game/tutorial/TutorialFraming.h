#pragma once
// Keeps what the tutorial's arrow points at in view: while a step has a target, the gameplay camera's offset
// from the player slides (along the ground, smoothly) just far enough that the target shows below the step's
// banner and clear of the screen's edges, as long as the player stays in the middle part of the screen.
// With no target the camera settles back over the player. A target too far for that is left to the edge
// marker.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class VirtualCamera;
}

namespace game {

class TutorialFraming : public eng::Behaviour<TutorialFraming> {
public:
    eng::Ref<eng::VirtualCamera> gameplayCamera;  // follows the player; its offset is what slides
    float margin = 48.0f;                         // screen pixels kept clear round the target
    float playerKeep = 0.28f;                     // share of the screen kept between the player and each edge
    float maxShift = 7.0f;                        // metres the view may lead the player by
    float smoothTime = 0.35f;                     // seconds to close most of a change of the lead

    // Where a ground point shows, in screen pixels (y down), with the camera led by `shift`.
    eng::Vec2 ScreenPointWithShift(const eng::Vec3& point, const eng::Vec3& shift) const;
    eng::Vec3 shift() const { return shift_; }

    // Before the camera phase, which moves the camera by the new offset.
    void OnStart() override;
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "TutorialFraming"; }

private:
    // The lead that keeps `target` in view, or zero when none is needed.
    eng::Vec3 WantedShift(const eng::Vec3& target, float top) const;

    eng::Vec3 rest_{0};  // the camera's offset from the player as the scene placed it
    eng::Vec3 shift_{0};
    bool started_ = false;
};

}  // namespace game
