#pragma once
// The exit barrier's looks: it builds up when the lane opens, bursts apart when a bad vehicle smashes
// through and goes back together when it is repaired.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace game {

class SchlagAnimations : public eng::Behaviour<SchlagAnimations> {
public:
    eng::Ref<eng::Transform> baseModel;  // the post
    eng::Ref<eng::Transform> stick;      // the boom
    float delay = 2.0f;                  // before the post grows in
    float jumpPower = 4.0f;              // height of the parts' jumps when the barrier bursts
    float scaleDuration = 0.4f;
    eng::Ease scaleEase = eng::Ease::Linear;
    float breakDelay = 0.3f;                           // before the parts move, bursting and repairing
    std::vector<eng::Ref<eng::Transform>> jumpPoints;  // where each part lands, one per part
    std::vector<eng::Ref<eng::Transform>> parts;       // each has a damage effect at child 0
    std::vector<float> partsDefaultPositionY;          // each part's local height when intact
    std::vector<eng::Ref<eng::Object>> mainVFX;        // fire and smoke while broken
    eng::Vec3 defaultTransform{0};                     // the boom's local position at start

    void Break();
    void Repair();

    void OnStart() override;
    std::string_view TypeName() const override { return "SchlagAnimations"; }

private:
    void ShowVfx(bool shown);
};

}  // namespace game
