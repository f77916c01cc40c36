#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace eng {

using detail::FrameHeader;
using detail::HeaderOf;

namespace {
// How many entries ahead a phase fetches the header of a routine it will resume (the frame lies behind it,
// where the hardware fetches it when the blocks lie in order).
constexpr std::size_t kPrefetchAhead = 16;

// Ends a frame that no list names any more; the outermost frame owns any routine it awaits, so those go too.
void DestroyUnlisted(std::coroutine_handle<Routine::promise_type> routine) {
    HeaderOf(routine.address()).listed = false;
    routine.destroy();
}

// A list's entry for a routine stopped while it waited: the block goes with it.
bool DropIfGone(std::coroutine_handle<Routine::promise_type> routine) {
    if (!HeaderOf(routine.address()).status.gone) return false;
    detail::Unlist(routine.address());
    return true;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto* list : {&waiting_, &current_, &endOfFrame_, &completions_})
        for (Frame routine : *list) {
            if (DropIfGone(routine)) continue;
            RoutineState* s = routine.promise().state();
            s->running = false;
            s->frame = {};
            DestroyUnlisted(routine);
        }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Frame h = routine.Release();
    if (!h) return {};
    if (!owner.isActiveAndEnabled()) {
        Debug::LogError("Routine could not be started: its component is not active");
        h.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->frame = h;
    state->owner = &owner;
    state->scheduler = this;
    h.promise().link = state.get();
    owner.routines_.push_back(state);
    FrameHeader& header = HeaderOf(h.address());
    header.listed = true;  // as a routine taken from a list to be resumed
    ResumeInside(h);
    return RoutineHandle(std::move(state));
}

// Runs a slice of a routine taken from a list (or just started), which still counts as listed: unless it
// waits again, it is unlisted here. Outside a phase the caller keeps the slice that was running, if any.
void RoutineScheduler::Resume(Frame routine, std::uint64_t frameCount) {
    FrameHeader& h = HeaderOf(routine.address());
    RunSlice(h, h.status.nested ? routine.promise().state()->active : routine);
    AfterSlice(routine, frameCount);
}

void RoutineScheduler::RunSlice(FrameHeader& h, std::coroutine_handle<> frame) {
    h.status.wait = WaitKind::None;
    h.executing = true;
    detail::currentSlice.routine = &h;
    for (;;) {
        frame.resume();
        if (!detail::currentSlice.next) break;
        frame = std::exchange(detail::currentSlice.next, {});
    }
    h.executing = false;
}

// Kept out of the routine phase's loop, so that the common resume there stays short.
[[gnu::noinline]] void RoutineScheduler::AfterSlice(Frame routine, std::uint64_t frameCount) {
    FrameHeader& h = HeaderOf(routine.address());
    if (h.status.stopped) {  // stopped from inside its own slice
        RoutineState* s = routine.promise().state();
        DestroyUnlisted(routine);
        std::erase_if(stoppedInSlice_, [s](const auto& kept) { return kept.get() == s; });  // may end it
        return;
    }
    // The wait the slice issued began now.
    const WaitKind kind = h.status.wait;
    if (kind == WaitKind::NextFrame || kind == WaitKind::Until || kind == WaitKind::While) {
        BeginWaiting(routine, frameCount);
    } else if (kind == WaitKind::GameSeconds) {
        h.resumeAt = world_.time() + h.resumeAt;
        BeginWaiting(routine, frameCount);
    } else if (kind == WaitKind::RealSeconds) {
        h.resumeAt = world_.realTime() + h.resumeAt;
        BeginWaiting(routine, frameCount);
    } else if (kind == WaitKind::EndOfFrame) {
        endOfFrame_.push_back(routine);
    } else if (kind == WaitKind::Completion) {
        completions_.push_back(routine);
    } else if (routine.done()) {
        Finish(routine);
    } else {  // suspended on something that does not resume it through here
        detail::Unlist(routine.address());
    }
}

void RoutineScheduler::BeginWaiting(Frame routine, std::uint64_t frameCount) {
    if (frameCount != markFrame_) {  // the first wait to begin in this frame
        markFrame_ = frameCount;
        mark_ = waiting_.size();
    }
    waiting_.push_back(routine);
}

void RoutineScheduler::ResumeInside(Frame routine) {
    const detail::Slice outer = detail::currentSlice;
    Resume(routine, world_.frameCount());
    detail::currentSlice = outer;
}

void RoutineScheduler::Finish(Frame routine) {
    RoutineState* s = routine.promise().state();
    s->running = false;
    s->frame = {};
    Component* owner = std::exchange(s->owner, nullptr);
    DestroyUnlisted(routine);
    if (owner) {
        auto& list = owner->routines_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == s; });
        if (it != list.end()) list.erase(it);  // may end the state
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->running) return;
    state->running = false;
    // A routine stopping itself ends when its slice returns; otherwise its frame goes now, and its entry
    // when a phase next comes to it.
    Frame frame = std::exchange(state->frame, {});
    FrameHeader& h = HeaderOf(frame.address());
    if (h.executing) {
        h.status.stopped = true;
        stoppedInSlice_.push_back(state);  // what the rest of the slice may still ask of it
    } else {
        frame.destroy();
    }
    if (state->owner) {
        auto& list = state->owner->routines_;
        auto it = std::find(list.begin(), list.end(), state);
        state->owner = nullptr;
        if (it != list.end()) list.erase(it);
    }
}

std::weak_ptr<RoutineState> RoutineScheduler::BeginCompletionWait(RoutineState& s) {
    if (s.frame) HeaderOf(s.frame.address()).status.wait = WaitKind::Completion;
    // Those stopped while they waited go as the next one begins, so the list holds what still waits.
    std::erase_if(completions_, DropIfGone);
    return s.weak_from_this();
}

void RoutineScheduler::ResumeFromCompletion(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->running) return;
    const FrameHeader& h = HeaderOf(state->frame.address());
    if (h.executing || h.status.wait != WaitKind::Completion) return;
    auto it = std::find(completions_.begin(), completions_.end(), state->frame);
    if (it == completions_.end()) return;
    completions_.erase(it);
    ResumeInside(state->frame);
}

// The waits that a frame count alone does not decide.
bool RoutineScheduler::ReadyPastTheFrame(const FrameHeader& h) const {
    switch (h.status.wait) {
        case WaitKind::GameSeconds:
            return world_.time() >= h.resumeAt - 1e-9;
        case WaitKind::RealSeconds:
            return world_.realTime() >= h.resumeAt - 1e-9;
        case WaitKind::Until:
            return (*h.condition)();
        case WaitKind::While:
            return !(*h.condition)();
        default:
            return true;
    }
}

// Flattened so that the readiness check and the resume compile into the loop.
[[gnu::flatten]] void RoutineScheduler::RunRoutinePhase() {
    current_.swap(waiting_);
    const std::uint64_t frameCount = world_.frameCount();
    const std::size_t count = current_.size();
    // The waits from `fresh` on began in this frame, before this phase: none of them is over yet. (Those
    // that begin during the phase go to waiting_, and the mark matters to no later phase.)
    const std::size_t fresh = markFrame_ == frameCount ? mark_ : count;
    const Frame* list = current_.data();
    // Those not ready yet close up at the front of the list they came in, in their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fresh; ++i) {
        if (i + kPrefetchAhead < fresh) __builtin_prefetch(&HeaderOf(list[i + kPrefetchAhead].address()));
        Frame routine = list[i];
        FrameHeader& h = HeaderOf(routine.address());
        // A routine that waits for the next frame alone, and waits for it again, takes the short way.
        if (detail::WaitsForTheNextFrameAlone(h)) {
            RunSlice(h, routine);
            // The wait apart: a word read just after the slice's one-byte write of its wait would wait for
            // it.
            if (h.status.wait == WaitKind::NextFrame && !detail::NestedOrStopped(h))
                waiting_.push_back(routine);
            else
                AfterSlice(routine, frameCount);
            continue;
        }
        if (DropIfGone(routine)) continue;  // stopped while it waited
        if (h.status.wait != WaitKind::NextFrame) {
            const bool ready = ReadyPastTheFrame(h);
            if (DropIfGone(routine)) continue;  // its condition stopped it
            if (!ready) {
                current_[kept++] = routine;
                continue;
            }
        }
        Resume(routine, frameCount);
    }
    for (std::size_t i = fresh; i < count; ++i)
        if (!DropIfGone(list[i])) current_[kept++] = list[i];
    current_.resize(kept);
    // Those still waiting began before anything that started waiting during this phase.
    if (!current_.empty()) {
        current_.insert(current_.end(), waiting_.begin(), waiting_.end());
        waiting_.swap(current_);
    }
    current_.clear();
}

void RoutineScheduler::RunEndOfFramePhase() {
    current_.swap(endOfFrame_);
    const std::uint64_t frameCount = world_.frameCount();
    for (Frame routine : current_)
        if (!DropIfGone(routine)) Resume(routine, frameCount);
    current_.clear();
}

}  // namespace eng
