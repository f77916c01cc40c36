#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace eng {

namespace {
void DestroyFrame(RoutineState& s) {
    // The outermost frame owns any routine it awaits: destroying it destroys them too.
    s.active = {};
    if (s.handle) {
        auto h = s.handle;
        s.handle = {};
        h.destroy();
    }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto* list : {&waiting_, &kept_, &endOfFrame_, &completions_})
        for (auto& s : *list) {
            s->running = false;
            DestroyFrame(*s);
        }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    if (!owner.isActiveAndEnabled()) {
        Debug::LogError("Routine could not be started: its component is not active");
        h.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->owner = &owner;
    state->scheduler = this;
    h.promise().state = state.get();
    owner.routines_.push_back(state);
    auto run = state;
    Resume(run, waiting_);
    return RoutineHandle(std::move(state));
}

void RoutineScheduler::Resume(std::shared_ptr<RoutineState>& state,
                              std::vector<std::shared_ptr<RoutineState>>& waitList) {
    RoutineState& s = *state;
    s.waiting = false;
    s.executing = true;
    (s.active ? s.active : s.handle).resume();
    s.executing = false;
    if (!s.running) {  // stopped from inside its own slice
        DestroyFrame(s);
        return;
    }
    if (s.handle.done()) {
        Finish(s);
        return;
    }
    if (s.waiting) {
        if (s.wait == WaitKind::Completion)
            completions_.push_back(std::move(state));
        else if (s.wait == WaitKind::EndOfFrame)
            endOfFrame_.push_back(std::move(state));
        else
            waitList.push_back(std::move(state));
    }
}

void RoutineScheduler::Finish(RoutineState& s) {
    s.running = false;
    DestroyFrame(s);
    if (s.owner) {
        auto& list = s.owner->routines_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &s; });
        if (it != list.end()) list.erase(it);
        s.owner = nullptr;
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->running) return;
    state->running = false;
    state->condition = nullptr;
    // A routine stopping itself ends when its slice returns; otherwise its frame goes now.
    if (!state->executing) DestroyFrame(*state);
    if (state->owner) {
        auto& list = state->owner->routines_;
        auto it = std::find(list.begin(), list.end(), state);
        state->owner = nullptr;
        if (it != list.end()) list.erase(it);
    }
}

void RoutineScheduler::BeginWait(RoutineState& s, WaitKind kind, double seconds,
                                 std::function<bool()>& condition) {
    s.waiting = true;
    s.wait = kind;
    s.notBeforeFrame = world_.frameCount() + 1;
    // The last wait's condition (and what it holds) goes as the next wait begins.
    if (kind == WaitKind::Until || kind == WaitKind::While)
        s.condition = std::move(condition);
    else if (s.condition)
        s.condition = nullptr;
    if (kind == WaitKind::GameSeconds) s.resumeAt = world_.time() + seconds;
    if (kind == WaitKind::RealSeconds) s.resumeAt = world_.realTime() + seconds;
}

std::weak_ptr<RoutineState> RoutineScheduler::BeginCompletionWait(RoutineState& s) {
    std::function<bool()> none;
    BeginWait(s, WaitKind::Completion, 0, none);
    // Those stopped while they waited go as the next one begins, so the list holds what still waits.
    std::erase_if(completions_, [](const std::shared_ptr<RoutineState>& c) { return !c->running; });
    return s.weak_from_this();
}

void RoutineScheduler::ResumeFromCompletion(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->running || state->executing || !state->waiting ||
        state->wait != WaitKind::Completion)
        return;
    auto it = std::find(completions_.begin(), completions_.end(), state);
    if (it == completions_.end()) return;
    std::shared_ptr<RoutineState> run = std::move(*it);
    completions_.erase(it);
    Resume(run, waiting_);
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    switch (s.wait) {
        case WaitKind::GameSeconds:
            return world_.frameCount() >= s.notBeforeFrame && world_.time() >= s.resumeAt - 1e-9;
        case WaitKind::RealSeconds:
            return world_.frameCount() >= s.notBeforeFrame && world_.realTime() >= s.resumeAt - 1e-9;
        case WaitKind::NextFrame:
            return world_.frameCount() >= s.notBeforeFrame;
        case WaitKind::Until:
            return s.condition();
        case WaitKind::While:
            return !s.condition();
        default:
            return true;
    }
}

void RoutineScheduler::RunRoutinePhase() {
    std::vector<std::shared_ptr<RoutineState>> current;
    current.swap(waiting_);
    kept_.clear();
    for (auto& s : current) {
        if (!s->running) continue;
        if (!Ready(*s)) {
            kept_.push_back(std::move(s));
            continue;
        }
        Resume(s, waiting_);
    }
    // Those still waiting began before anything that started waiting during this phase.
    if (!kept_.empty()) {
        kept_.insert(kept_.end(), std::make_move_iterator(waiting_.begin()),
                     std::make_move_iterator(waiting_.end()));
        waiting_.swap(kept_);
        kept_.clear();
    }
    current.clear();
    kept_.swap(current);  // keep the capacity
}

void RoutineScheduler::RunEndOfFramePhase() {
    std::vector<std::shared_ptr<RoutineState>> current;
    current.swap(endOfFrame_);
    for (auto& s : current) {
        if (!s->running) continue;
        Resume(s, waiting_);
    }
}

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState& s = *h.promise().state;
    s.scheduler->BeginWait(s, kind, seconds, condition);
}
}  // namespace detail

detail::WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds, {}};
}
detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
detail::WaitAwaiter WaitEndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}
detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::While, 0, std::move(condition)};
}

}  // namespace eng
