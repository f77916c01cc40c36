#pragma once
// Shared parts of the primitive characters (the player and the prisoners): limbs that swing from a joint,
// and the pose component that swings them.
#include <string>

#include "engine/core/World.h"

namespace eng {
class Animator;
}
namespace game {
class CharacterPose;
}

namespace scenes {

// A box limb hanging from its joint: the returned pivot sits at the joint, the box below it.
eng::Object& Limb(eng::World& w, eng::Object& parent, const std::string& name, const eng::Vec3& joint,
                  const eng::Vec3& size, const eng::Vec4& color);

struct CharacterParts {
    eng::Object& body;
    eng::Object& head;
    eng::Object& leftArm;
    eng::Object& rightArm;
    eng::Object& leftLeg;
    eng::Object& rightLeg;
};

// The pose component on `model`, driven by `animator`, swinging `parts`.
game::CharacterPose& AddCharacterPose(eng::Object& model, eng::Animator& animator,
                                      const CharacterParts& parts);

}  // namespace scenes
