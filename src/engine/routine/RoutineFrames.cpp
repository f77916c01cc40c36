#include "engine/routine/RoutineFrames.h"

#include <array>
#include <new>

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
constexpr std::uint8_t kUnpooled = 0xff;

#if defined(CHECKPOINT_FRAMES_SANITIZED)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Free blocks of one size, last freed first, and the untouched rest of the newest chunk.
struct SizeClass {
    void* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

// Never destroyed: frames may outlive any static object.
std::array<SizeClass, kClasses>& Classes() {
    static auto* classes = new std::array<SizeClass, kClasses>{};
    return *classes;
}

void* TakeBlock(std::size_t sizeClass) {
    SizeClass& c = Classes()[sizeClass];
    if (c.free) {
        void* block = c.free;
        c.free = *static_cast<void**>(block);
        return block;
    }
    const std::size_t blockSize = (sizeClass + 1) * kGrain;
    if (c.next == c.end) {
        // Chunks are kept for the program's life, as the blocks in them are reused.
        c.next = static_cast<char*>(::operator new (kChunk, std::align_val_t{64}));
        c.end = c.next + kChunk / blockSize * blockSize;
    }
    void* block = c.next;
    c.next += blockSize;
    return block;
}

void GiveBack(FrameHeader* header) noexcept {
    const std::uint8_t sizeClass = header->sizeClass;
    header->~FrameHeader();
    if (sizeClass == kUnpooled) {
        ::operator delete (header, std::align_val_t{alignof(FrameHeader)});
        return;
    }
    SizeClass& c = Classes()[sizeClass];
    *reinterpret_cast<void**>(header) = c.free;
    c.free = header;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t blockSize = (sizeof(FrameHeader) + size + kGrain - 1) / kGrain * kGrain;
    const bool pooled = kPooled && blockSize <= kClasses * kGrain;
    const auto sizeClass = pooled ? static_cast<std::uint8_t>(blockSize / kGrain - 1) : kUnpooled;
    void* block =
        pooled ? TakeBlock(sizeClass) : ::operator new (blockSize, std::align_val_t{alignof(FrameHeader)});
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
    header.gone = true;
#if defined(CHECKPOINT_FRAMES_SANITIZED)
    ASAN_POISON_MEMORY_REGION(frame, size);
#endif
}

void Unlist(void* frame) noexcept {
    FrameHeader& header = HeaderOf(frame);
    header.listed = false;
    if (header.gone) GiveBack(&header);
}

}  // namespace eng::detail
