#pragma once
// Routines: time-sliced sequences written as C++20 coroutines and started on a component, which owns them.
//
//   Routine Customs::BreakRoutine() {
//       co_await WaitUntil([this] { return !broken; });
//       co_await WaitSeconds(0.2f);
//   }
//   RoutineHandle h = StartRoutine(BreakRoutine());
//
// g++ 12 destroys a lambda written inside a co_await expression twice when it captures by value (a captured
// Ref is released one time too many). Capture only [this] or [&] there, or name the wait first:
//   auto wait = WaitUntil([lane] { return !lane->broken; });
//   co_await wait;
//
// Starting runs the routine at once up to its first wait. Waits resume in the routine phase of a later frame,
// in the order in which they began (first in, first out); end-of-frame waits resume in the end-of-frame
// phase.
//
// A routine may await another: `co_await PayPile(lane);` runs the inner one at once, in the same slice, and
// the outer goes on in the very slice in which the inner ends, so a sequence split into parts keeps the
// timing it had written in one piece. Both belong to the outer routine's start: stopping it (or its owner
// going) ends both. Name it first when it takes arguments, for the same g++ 12 fault as above:
//   Routine pay = PayPile(lane);
//   co_await pay;
//
// A routine may also await a tween (`co_await Tween::Move(t, to, 1.0f);`): it goes on inside the tween's
// completion, in the tween pass, just where a completion callback would have run. See TweenHandle.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Compat.h"  // std::coroutine_handle
#include "engine/routine/RoutineFrames.h"

namespace eng {

class Component;
class RoutineScheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    // An awaited routine ends by handing the slice straight back to the routine that awaited it.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
        void await_resume() const noexcept {}
    };
    struct promise_type {
        // In the routine that was started, its shared state; in one awaited by another, the awaiting
        // routine. One word, as it is in every frame.
        void* link = nullptr;
        RoutineState* state() const { return static_cast<RoutineState*>(link); }
        std::coroutine_handle<> outer() const { return std::coroutine_handle<>::from_address(link); }

        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::ReleaseFrame(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    // Awaiting a routine runs it inside the awaiting one; the Routine object keeps its frame until then.
    struct Awaiter {
        std::coroutine_handle<promise_type> inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        void await_suspend(std::coroutine_handle<promise_type> outer) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    std::coroutine_handle<promise_type> handle_;
};

// What handles and the owner keep of a started routine; it outlives the frame.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<Routine::promise_type> frame;  // the started one; empty once finished or stopped
    std::coroutine_handle<> active;  // the innermost awaited routine, while its header is nested
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    bool running = true;  // false once finished or stopped
};

namespace detail {
// The shared state of the routine whose slice is running.
inline RoutineState& RunningRoutineState() {
    // from_address takes a void pointer only in the web build's library.
    void* frame = currentSlice.routine + 1;
    return *std::coroutine_handle<Routine::promise_type>::from_address(frame).promise().state();
}
// The running routine goes on in `frame` (the started one itself, or one it awaits) when next resumed.
inline void HandOver(std::coroutine_handle<> frame) noexcept {
    FrameHeader* started = currentSlice.routine;
    started->status.nested = frame.address() != started + 1;
    if (started->status.nested) RunningRoutineState().active = frame;
    currentSlice.next = frame;
}
}  // namespace detail

inline void Routine::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    if (&detail::HeaderOf(h.address()) == detail::currentSlice.routine) return;  // the started one
    detail::HandOver(h.promise().outer());
}

inline void Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> outer) noexcept {
    inner.promise().link = outer.address();
    detail::HandOver(inner);
}

// A started routine. Finished, stopped and never-started handles all read as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool running() const { return state_ && state_->running; }
    explicit operator bool() const { return running(); }
    void Reset() { state_.reset(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
// The waits record themselves in the running routine's header; the scheduler dates them once the slice has
// returned. A wait for a number of frames keeps nothing in the routine's frame.
template <WaitKind Kind>
struct FrameWaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type>) const noexcept {
        currentSlice.routine->status.wait = Kind;
    }
    void await_resume() const noexcept {}
};
struct SecondsAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type>) const noexcept {
        currentSlice.routine->status.wait = kind;
        currentSlice.routine->resumeAt = seconds;
    }
    void await_resume() const noexcept {}
};
// A wait for a condition, which stays here (in the routine's frame) until the wait is over.
struct ConditionAwaiter {
    WaitKind kind;
    std::function<bool()> condition;
    bool await_ready() const {
        // A condition that already holds (or no longer holds, for While) lets the routine go on at once.
        return kind == WaitKind::Until ? condition() : !condition();
    }
    void await_suspend(std::coroutine_handle<Routine::promise_type>) const noexcept {
        currentSlice.routine->status.wait = kind;
        currentSlice.routine->condition = &condition;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time; resumes no earlier than the next frame, even for 0.
inline detail::SecondsAwaiter WaitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds};
}
// Seconds of real time, unaffected by the time scale.
inline detail::SecondsAwaiter WaitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline detail::FrameWaitAwaiter<WaitKind::NextFrame> NextFrame() {
    return {};
}
// The end of the current frame; issued during the end-of-frame phase, the end of the next frame.
inline detail::FrameWaitAwaiter<WaitKind::EndOfFrame> WaitEndOfFrame() {
    return {};
}
inline detail::ConditionAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, std::move(condition)};
}
inline detail::ConditionAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::While, std::move(condition)};
}

}  // namespace eng
