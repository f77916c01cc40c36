#pragma once
// Where routine frames live: each frame in a block with a small header in front, taken from pools of
// like-sized blocks. Blocks made one after another lie one after another, so the routines a frame resumes
// read memory in one sweep, and starting a routine costs no trip to the general allocator.
//
// The header holds what the scheduler and the routine's waits read and write on every resume, so a resume
// touches the routine's block and nothing else of it. It also lets a block outlive its frame while a
// scheduler list still names it: a routine stopped from outside loses its frame at once (its locals go
// then), and the scheduler gives the block back when it next comes to the entry, having read only the header.
//
// Routines belong to the main thread, and so do the pools. Under AddressSanitizer every block comes from the
// general allocator and a frame kept for its entry is poisoned, so a use after free is still caught.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Compat.h"  // std::coroutine_handle

namespace eng {

// Completion: resumed by what it awaits (a tween's completion), not by a phase of the frame.
enum class WaitKind : std::uint8_t {
    None,
    GameSeconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    Until,
    While,
    Completion
};

namespace detail {

struct alignas(16) FrameHeader {
    // Meaningful in the frame of a routine that was started:
    std::coroutine_handle<> active;    // the innermost awaited routine, resumed in place of this one when set
    std::uint64_t notBeforeFrame = 0;  // the wait that began is not over before this frame
    union {
        // Inside a slice, the length of the wait it issued; once the slice has returned, when it is over.
        double resumeAt = 0;
        // The condition of a WaitUntil or WaitWhile, kept by its awaiter in the frame while it waits.
        const std::function<bool()>* condition;
    };
    WaitKind wait = WaitKind::None;  // the wait the running slice issued, if any
    bool executing = false;          // inside a slice right now
    bool stopped = false;            // stopped inside its own slice: the frame goes when the slice returns
    // The block's own:
    bool listed = false;  // a scheduler list names the frame (or the scheduler is resuming it)
    bool gone = false;    // the frame was destroyed while listed
    std::uint8_t sizeClass = 0;
};

inline FrameHeader& HeaderOf(void* frame) noexcept {
    return *(static_cast<FrameHeader*>(frame) - 1);
}

// The slice running now: the routine it belongs to, and the frame it hands over to as it suspends (an
// awaited routine starting, or one ending and giving the slice back to its awaiter), which the scheduler
// resumes next, in the same slice. A hand-over through the scheduler rather than a returned handle needs no
// tail calls, which the web build does not have. Only a scheduler runs routine code, on the main thread, so
// one of these serves them all.
struct Slice {
    FrameHeader* routine = nullptr;
    std::coroutine_handle<> next;
};
inline Slice currentSlice;

// A routine frame's operator new and delete.
void* AllocateFrame(std::size_t size);
void ReleaseFrame(void* frame, std::size_t size) noexcept;
// The list that named the frame dropped it: gives the block back if the frame is gone.
void Unlist(void* frame) noexcept;

}  // namespace detail
}  // namespace eng
