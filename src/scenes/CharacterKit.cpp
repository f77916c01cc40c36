/*
 * Builds the box limbs of the primitive characters and connects a character's parts to the pose
 * component that moves them.
 */
#include "scenes/CharacterKit.h"

#include "engine/anim/Animator.h"
#include "game/player/CharacterPose.h"
#include "scenes/SceneKit.h"

namespace scenes {

eng::Object& Limb(eng::World& w, eng::Object& parent, const std::string& name, const eng::Vec3& joint,
                  const eng::Vec3& size, const eng::Vec4& color) {
    auto& pivot = Group(w, &parent, name, joint);
    // Lowering the centre by half the height puts the box's top at the joint: a height of 0.6 is
    // centred at -0.3 and reaches down to -0.6.
    Prim(w, &pivot, name + "Mesh", eng::MeshKind::Cube, {0, -size.y * 0.5f, 0}, size, color);
    return pivot;
}

game::CharacterPose& AddCharacterPose(eng::Object& model, eng::Animator& animator,
                                      const CharacterParts& parts) {
    // CharacterParts holds plain references, so all six parts must exist before this call.
    auto& pose = model.AddComponent<game::CharacterPose>();
    pose.animator = eng::Ref<eng::Animator>(animator);
    pose.leftArm = eng::Ref<eng::Transform>(parts.leftArm.transform());
    pose.rightArm = eng::Ref<eng::Transform>(parts.rightArm.transform());
    pose.leftLeg = eng::Ref<eng::Transform>(parts.leftLeg.transform());
    pose.rightLeg = eng::Ref<eng::Transform>(parts.rightLeg.transform());
    pose.body = eng::Ref<eng::Transform>(parts.body.transform());
    pose.head = eng::Ref<eng::Transform>(parts.head.transform());
    return pose;
}

}  // namespace scenes
