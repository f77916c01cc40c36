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
    const std::size_t count = pass_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each animator reads its own few arrays once a frame, none of them still in the cache: the
        // animator two ahead is asked for, and the arrays of the one after next.
        if (i + 2 < count && pass_[i + 2]) Prefetch(*pass_[i + 2], false);
        if (i + 1 < count && pass_[i + 1]) Prefetch(*pass_[i + 1], true);
        if (pass_[i]) pass_[i]->Evaluate(dt);
    }
    pass_.clear();
}

void AnimatorSystem::Prefetch(const Animator& a, bool arrays) {
    if (!arrays) {
        __builtin_prefetch(&a.routes_);
        __builtin_prefetch(&a.current_);
        return;
    }
    __builtin_prefetch(a.routes_.data());
    __builtin_prefetch(a.tests_.data());
    __builtin_prefetch(a.parameters_.data());
    if (a.current_ >= 0) __builtin_prefetch(&a.states_[static_cast<std::size_t>(a.current_)]);
}

}  // namespace eng
