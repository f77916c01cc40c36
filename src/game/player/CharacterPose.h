#pragma once
// A procedural pose for a character built from primitives: legs and arms swing with the animator's
// "speed" through the walk clip, idles breathe in the pose "IdleIndex" picks, and the arms come up in
// front as the animator's rig weight (the carry pose) rises.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class Animator;
}

namespace game {

class CharacterPose : public eng::Behaviour<CharacterPose> {
public:
    eng::Ref<eng::Animator> animator;  // found on this object when left empty
    // Pivots at the shoulders and hips; their rest poses are taken at start.
    eng::Ref<eng::Transform> leftArm;
    eng::Ref<eng::Transform> rightArm;
    eng::Ref<eng::Transform> leftLeg;
    eng::Ref<eng::Transform> rightLeg;
    eng::Ref<eng::Transform> body;  // bobs while walking
    eng::Ref<eng::Transform> head;  // looks about in one of the idles
    std::string walkState = "Walk";
    float legSwing = 38.0f;  // degrees at full speed
    float armSwing = 32.0f;
    float carryPitch = -80.0f;  // arms raised in front
    float bobHeight = 0.06f;
    float blendRate = 10.0f;  // how fast the pose follows changes, per second

    void OnStart() override;
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "CharacterPose"; }

private:
    struct Rest {
        eng::Vec3 position{0};
        eng::Quat rotation{1, 0, 0, 0};
        // The angles of the last rotation written and what the limb held after it: an idle limb's angles
        // repeat from frame to frame, and its rotation is then not worked out again.
        eng::Vec3 posedEuler{0};
        eng::Quat posedRotation{1, 0, 0, 0};
        bool posed = false;
    };
    static Rest RestOf(const eng::Ref<eng::Transform>& t);
    static void Pose(eng::Transform* limb, Rest& rest, const eng::Vec3& euler,
                     const eng::Vec3& lift = eng::Vec3(0));

    Rest leftArmRest_, rightArmRest_, leftLegRest_, rightLegRest_, bodyRest_, headRest_;
    float swing_ = 0;  // the walk's share of the pose, 0..1
    float carry_ = 0;  // the carry pose's share, 0..1
    float idleTime_ = 0;
};

}  // namespace game
