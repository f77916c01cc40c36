#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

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
    for (auto* list : {&waiting_, &current_, &endOfFrame_, &completions_})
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
    for (auto frame = s.active ? s.active : s.handle; frame; frame = std::exchange(s.next, {}))
        frame.resume();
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
        // The wait the slice issued began now.
        s.notBeforeFrame = world_.frameCount() + 1;
        if (s.wait == WaitKind::GameSeconds) s.resumeAt = world_.time() + s.resumeAt;
        if (s.wait == WaitKind::RealSeconds) s.resumeAt = world_.realTime() + s.resumeAt;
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

std::weak_ptr<RoutineState> RoutineScheduler::BeginCompletionWait(RoutineState& s) {
    detail::IssueWait(s, WaitKind::Completion, 0, nullptr);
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
            return (*s.condition)();
        case WaitKind::While:
            return !(*s.condition)();
        default:
            return true;
    }
}

// Flattened so that the readiness check and the resume compile into the loop.
[[gnu::flatten]] void RoutineScheduler::RunRoutinePhase() {
    current_.swap(waiting_);
    // Those not ready yet close up at the front of the list they came in, in their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        auto& s = current_[i];
        if (!s->running) continue;
        if (!Ready(*s)) {
            if (kept != i) current_[kept] = std::move(s);
            ++kept;
            continue;
        }
        Resume(s, waiting_);
    }
    current_.resize(kept);
    // Those still waiting began before anything that started waiting during this phase.
    if (!current_.empty()) {
        current_.insert(current_.end(), std::make_move_iterator(waiting_.begin()),
                        std::make_move_iterator(waiting_.end()));
        waiting_.swap(current_);
    }
    current_.clear();
}

void RoutineScheduler::RunEndOfFramePhase() {
    current_.swap(endOfFrame_);
    for (auto& s : current_) {
        if (!s->running) continue;
        Resume(s, waiting_);
    }
    current_.clear();
}

}  // namespace eng
