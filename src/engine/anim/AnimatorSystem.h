#pragma once
// The animators that are enabled on active objects, evaluated once a frame in the animation phase.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

class Animator;

class AnimatorSystem : public WorldSystem {
public:
    explicit AnimatorSystem(World& world) : world_(world) {}

    void Add(Animator& animator);
    void Remove(Animator& animator);
    const std::vector<Animator*>& animators() const { return animators_; }

    void OnPhase(FramePhase phase) override;

private:
    // Asks for the animator's own fields, or (once those are in) for the arrays a step reads.
    static void Prefetch(const Animator& animator, bool arrays);

    World& world_;
    std::vector<Animator*> animators_;
    std::vector<Animator*> pass_;  // the list as the pass began: handlers may enable or disable animators
};

}  // namespace eng
