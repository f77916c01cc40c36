#pragma once
// Blocks of memory by size class: one free list and one run of chunks per class. Blocks taken one after
// another lie one after another, which is what the component and routine pools are for: a pass that walks
// them in creation order reads memory nearly in sequence. Chunks are kept for the program's life (blocks
// in them are reused), and the pool itself is never destroyed, so a block freed at exit still has its class.
// Used on the thread that runs the world.
#include <cstddef>
#include <new>

namespace eng {

class BlockPool {
public:
    // Class c holds blocks of (c + 1) * grain bytes, for c below `classes`; chunks are `chunkBytes` long and
    // aligned to `chunkAlign`.
    BlockPool(std::size_t grain, std::size_t classes, std::size_t chunkBytes, std::size_t chunkAlign)
        : grain_(grain), chunkBytes_(chunkBytes), chunkAlign_(chunkAlign), classes_(new SizeClass[classes]) {}
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Take(std::size_t sizeClass) {
        SizeClass& c = classes_[sizeClass];
        if (FreeBlock* block = c.free) {
            c.free = block->next;
            return block;
        }
        const std::size_t blockBytes = (sizeClass + 1) * grain_;
        if (static_cast<std::size_t>(c.end - c.next) < blockBytes) {
            const std::size_t blocks = chunkBytes_ / blockBytes > 0 ? chunkBytes_ / blockBytes : 1;
            c.next = static_cast<char*>(::operator new (blocks* blockBytes, std::align_val_t{chunkAlign_}));
            c.end = c.next + blocks * blockBytes;
        }
        void* block = c.next;
        c.next += blockBytes;
        return block;
    }

    void GiveBack(void* memory, std::size_t sizeClass) noexcept {
        SizeClass& c = classes_[sizeClass];
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = c.free;
        c.free = block;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;  // most recently freed first
        char* next = nullptr;       // the untouched rest of the newest chunk
        char* end = nullptr;
    };

    std::size_t grain_;
    std::size_t chunkBytes_;
    std::size_t chunkAlign_;
    SizeClass* classes_;  // never freed, with the chunks
};

}  // namespace eng
