#pragma once
// A handle to one tween: a pool slot and the serial of the tween that took it. A stale handle (the tween
// completed or was killed, or its slot went to another tween) reads as inactive and does nothing.
#include <cstdint>
#include <functional>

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

    std::uint32_t slot() const { return slot_; }
    std::uint32_t serial() const { return serial_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;  // 0: no tween
};

}  // namespace eng
