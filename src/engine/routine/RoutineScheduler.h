#pragma once
// Keeps waiting routines in the order in which they began to wait and resumes those whose wait is over.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace eng {

class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);

    void RunRoutinePhase();
    void RunEndOfFramePhase();
    std::size_t waitingCount() const { return waiting_.size() + endOfFrame_.size(); }

    // A wait that something else ends by calling Resume with what this returns; until then the routine is
    // kept here (and ended with the scheduler), whatever becomes of the one that was to resume it.
    std::weak_ptr<RoutineState> BeginCompletionWait(RoutineState& state);
    // Ends a completion wait: the routine goes on at once, inside the caller. Does nothing for a routine
    // that was stopped meanwhile or is not waiting for a completion.
    void ResumeFromCompletion(const std::shared_ptr<RoutineState>& state);

private:
    // The lists name a waiting routine by its started frame alone; its header says what it waits for.
    using Frame = std::coroutine_handle<Routine::promise_type>;

    void Resume(Frame routine, std::uint64_t frameCount);
    // The two halves of a resume: the slice, from `frame` (the routine or the innermost one it awaits), and
    // what follows from the wait it issued.
    void RunSlice(detail::FrameHeader& header, std::coroutine_handle<> frame);
    void AfterSlice(Frame routine, std::uint64_t frameCount);
    // Appends to the waiting list, which stays in the order the waits began.
    void BeginWaiting(Frame routine, std::uint64_t frameCount);
    // A resume that may come inside another routine's slice (a start, a completion).
    void ResumeInside(Frame routine);
    void Finish(Frame routine);
    bool ReadyPastTheFrame(const detail::FrameHeader& header) const;

    World& world_;
    std::vector<Frame> waiting_;  // new waits are appended in the order they begin
    // Where in waiting_ the waits begun in frame markFrame_ start, for that frame's routine phase: a wait is
    // not over in the frame it began. The list stays in the order the waits began, so they are its tail.
    std::uint64_t markFrame_ = 0;
    std::size_t mark_ = 0;
    std::vector<Frame> endOfFrame_;
    std::vector<Frame> completions_;  // waiting for a completion
    // The list a phase works through, swapped with the one it refills so that neither is allocated anew
    // each frame.
    std::vector<Frame> current_;
    // Routines stopped inside their own slice, kept until the slice returns: nothing else may hold them.
    std::vector<std::shared_ptr<RoutineState>> stoppedInSlice_;
};

}  // namespace eng
