#pragma once
// Memory for components: one free list and one run of blocks per size class. Components made one after
// another lie one after another, apart from the objects, names and handles made between them, so a frame
// that walks the update list in creation order reads memory nearly in sequence.
//
// Components are made and freed on the thread that runs their world. Under AddressSanitizer every
// component comes from the global heap instead, so that a use after free or a leak is still reported.
#include <cstddef>

#include "engine/core/Compat.h"

namespace eng {

inline constexpr bool kPooledComponents = !kAddressSanitizer;

class ComponentPool {
public:
    // Sizes above this come from the global heap.
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kGrain = 16;

    static void* Allocate(std::size_t size);
    static void Free(void* memory, std::size_t size) noexcept;
};

}  // namespace eng
