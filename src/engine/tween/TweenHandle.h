#pragma once
// A handle to one tween: a pool slot and the serial of the tween that took it. A stale handle (the tween
// completed or was killed, or its slot went to another tween) reads as inactive and does nothing.
//
// A routine awaits a tween as it awaits a wait, and goes on inside the tween's completion (which the await
// takes, in place of any set before), so a sequence of tweens reads as the steps it is:
//   co_await Tween::Move(t, turn, 1.0f).SetEase(Ease::Linear);
//   co_await Tween::Move(t, bay, 1.0f).SetEase(Ease::Linear);
// A tween that never completes (killed, its target gone, looping forever, or stale already) leaves the
// routine waiting until it is stopped; its owner going stops it.
#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType : std::uint8_t { Restart, Yoyo };

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::uint32_t slot, std::uint32_t serial) : slot_(slot), serial_(serial) {}

    TweenHandle& SetEase(Ease e);
    // Waits this long (game time) before it captures its start value and begins.
    TweenHandle& SetDelay(float seconds);
    // `loops` plays in all; -1 loops forever and never completes.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Yoyo);
    // Runs once after the last loop, inside the tween pass; never after a kill or a dead target.
    TweenHandle& OnComplete(std::function<void()> action);
    // True while delayed, running or looping.
    bool active() const;
    // Stops it without its completion; what it animated stays where it is.
    void Kill();

    struct Awaiter;
    Awaiter operator co_await() const;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t serial() const { return serial_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;  // 0: no tween
};

struct TweenHandle::Awaiter {
    TweenHandle tween;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

inline TweenHandle::Awaiter TweenHandle::operator co_await() const {
    return Awaiter{*this};
}

}  // namespace eng
