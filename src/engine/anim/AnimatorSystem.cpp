#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace eng {

void AnimatorSystem::Add(Animator& animator) {
    RegistryAdd(animators_, animator, &Animator::slot_);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (!RegistryRemove(animators_, animator, &Animator::slot_)) return;
    std::replace(pass_.begin(), pass_.end(), &animator, static_cast<Animator*>(nullptr));
}

void AnimatorSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    const float dt = world_.deltaTime();
    // Animators enabled during the pass first evaluate next frame; one disabled during it drops out of it.
    pass_ = animators_;
    for (std::size_t i = 0; i < pass_.size(); ++i)
        if (pass_[i]) pass_[i]->Evaluate(dt);
    pass_.clear();
}

}  // namespace eng
