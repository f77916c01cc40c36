/*
 * Forwards each handle call to the current world's TweenSystem, looked up afresh every time; the
 * system matches slot and serial before acting, so a stale handle changes nothing and chained
 * setters still work.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenSystem.h"

namespace eng {

namespace {
// Handles act on the current world's tweens; with none, a handle is as good as stale.
TweenSystem* Tweens() {
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<TweenSystem>() : nullptr;
}
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease e) {
    if (auto* tweens = Tweens()) tweens->SetEase(*this, e);
    return *this;
}

// Takes effect only while the tween is still waiting to begin; a negative delay counts as 0.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* tweens = Tweens()) tweens->SetDelay(*this, seconds);
    return *this;
}

// 0 plays once and any negative count loops forever; an even Yoyo count, such as 2, finishes on
// the start value.
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* tweens = Tweens()) tweens->SetLoops(*this, loops, type);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (auto* tweens = Tweens()) tweens->SetCompletion(*this, std::move(action));
    return *this;
}

bool TweenHandle::active() const {
    auto* tweens = Tweens();
    return tweens && tweens->IsActive(*this);
}

void TweenHandle::Kill() {
    if (auto* tweens = Tweens()) tweens->Kill(*this);
}

void TweenHandle::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type>) {
    RoutineState& s = detail::RunningRoutineState();
    std::weak_ptr<RoutineState> waiting = s.scheduler->BeginCompletionWait(s);
    // Holds the routine weakly, so a completion that outlives it resumes nothing.
    tween.OnComplete([waiting] {
        if (auto state = waiting.lock()) state->scheduler->ResumeFromCompletion(state);
    });
}

}  // namespace eng
