#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace eng {

void AnimatorSystem::Add(Animator& animator) {
    if (animator.slot_.index >= 0) return;
    animator.slot_.index = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    const int i = animator.slot_.index;
    if (i < 0) return;
    Animator* last = animators_.back();
    animators_[static_cast<std::size_t>(i)] = last;
    last->slot_.index = i;
    animators_.pop_back();
    animator.slot_.index = -1;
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
