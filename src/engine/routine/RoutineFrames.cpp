/*
 * Puts a FrameHeader in front of each coroutine frame and returns the block once the frame is
 * destroyed and no list names it. ReleaseFrame returns an unlisted block at once; a listed one it
 * only marks as gone, leaving the return to Unlist. The size class stored at allocation decides
 * where the block goes back to.
 */
#include "engine/routine/RoutineFrames.h"

#include <new>

#include "engine/core/BlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define CHECKPOINT_FRAMES_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHECKPOINT_FRAMES_SANITIZED 1
#endif
#endif

#if defined(CHECKPOINT_FRAMES_SANITIZED)
#include <sanitizer/asan_interface.h>
#endif

namespace eng::detail {

namespace {

constexpr std::size_t kGrain = alignof(FrameHeader);
constexpr std::size_t kClasses = 64;  // blocks of 16, 32, ... 1024 bytes; larger ones come from the allocator
constexpr std::size_t kChunk = 64 * 1024;
// Lies outside the pooled classes, which run from 0 to 63.
constexpr std::uint8_t kUnpooled = 0xff;

#if defined(CHECKPOINT_FRAMES_SANITIZED)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Never destroyed: frames may outlive any static object.
BlockPool& Pool() {
    static auto* pool = new BlockPool(kGrain, kClasses, kChunk, 64);
    return *pool;
}

void GiveBack(FrameHeader* header) noexcept {
    // Read first, because the header's lifetime ends before its block is returned.
    const std::uint8_t sizeClass = header->sizeClass;
    header->~FrameHeader();
    if (sizeClass == kUnpooled) {
        ::operator delete (header, std::align_val_t{alignof(FrameHeader)});
        return;
    }
    Pool().GiveBack(header, sizeClass);
}

}  // namespace

void* AllocateFrame(std::size_t size) {
    // Rounded up to whole grains: a 40-byte frame needs 56 bytes with its header, so it gets 64
    // and class 3.
    const std::size_t blockSize = (sizeof(FrameHeader) + size + kGrain - 1) / kGrain * kGrain;
    const bool pooled = kPooled && blockSize <= kClasses * kGrain;
    const auto sizeClass = pooled ? static_cast<std::uint8_t>(blockSize / kGrain - 1) : kUnpooled;
    void* block =
        pooled ? Pool().Take(sizeClass) : ::operator new (blockSize, std::align_val_t{alignof(FrameHeader)});
    auto* header = new (block) FrameHeader{};
    header->sizeClass = sizeClass;
    return header + 1;
}

void ReleaseFrame(void* frame, std::size_t size) noexcept {
    FrameHeader& header = HeaderOf(frame);
    if (!header.listed) {
        GiveBack(&header);
        return;
    }
    header.status.gone = true;
#if defined(CHECKPOINT_FRAMES_SANITIZED)
    // Starts behind the header, which Unlist must still read.
    ASAN_POISON_MEMORY_REGION(frame, size);
#endif
}

void Unlist(void* frame) noexcept {
    FrameHeader& header = HeaderOf(frame);
    // A frame still alive now gives its block back on its own destruction.
    header.listed = false;
    if (header.status.gone) GiveBack(&header);
}

}  // namespace eng::detail
