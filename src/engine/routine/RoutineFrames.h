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
#include <cstring>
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

// What a waiting routine's resume tests first, in one word: a routine that waits for the next frame and
// nothing else has {NextFrame, false, false, false}.
struct WaitStatus {
    WaitKind wait = WaitKind::None;  // the wait the running slice issued, if any
    bool gone = false;               // the frame was destroyed while listed (the block's own)
    bool nested = false;             // it awaits another routine: resume the innermost one in its place
    bool stopped = false;            // stopped inside its own slice: the frame goes when the slice returns
};
static_assert(sizeof(WaitStatus) == 4);

// Sixteen bytes, so that the looping next-frame routine's frame and its header fill one 64-byte block, one
// cache line. When a wait began is known from the routine's place in its list (see RoutineScheduler), and
// the innermost routine it awaits, read only as it resumes, is kept in its shared state.
struct alignas(16) FrameHeader {
    // Meaningful in the frame of a routine that was started:
    union {
        // Inside a slice, the length of the wait it issued; once the slice has returned, when it is over.
        double resumeAt = 0;
        // The condition of a WaitUntil or WaitWhile, kept by its awaiter in the frame while it waits.
        const std::function<bool()>* condition;
    };
    WaitStatus status;
    bool executing = false;  // inside a slice right now
    // The block's own:
    bool listed = false;  // a scheduler list names the frame (or the scheduler is resuming it)
    std::uint8_t sizeClass = 0;
};
static_assert(sizeof(FrameHeader) == 16);

// Waiting for the next frame, not stopped, not awaiting another routine: the common resume.
inline bool WaitsForTheNextFrameAlone(const FrameHeader& header) noexcept {
    constexpr WaitStatus plain{WaitKind::NextFrame};
    std::uint32_t bits = 0;
    std::uint32_t plainBits = 0;
    std::memcpy(&bits, &header.status, sizeof bits);
    std::memcpy(&plainBits, &plain, sizeof plainBits);
    return bits == plainBits;
}

// Whether the routine awaits another or was stopped, in one read after its slice: the read waits for the
// slice's writes only when the slice set one of the two, which is seldom.
inline bool NestedOrStopped(const FrameHeader& header) noexcept {
    static_assert(offsetof(WaitStatus, stopped) == offsetof(WaitStatus, nested) + 1);
    std::uint16_t bits = 0;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&header.status) + offsetof(WaitStatus, nested),
                sizeof bits);
    return bits != 0;
}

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
