/*
 * Serves component memory from size classes of kGrain bytes and passes sizes of zero or above
 * kLargest to the global heap; Free repeats Allocate's size test, so it must be given the size
 * that was asked for.
 */
#include "engine/core/ComponentPool.h"

#include <new>

#include "engine/core/BlockPool.h"

namespace eng {

namespace {
BlockPool& Pool() {
    static BlockPool* pool =
        new BlockPool(ComponentPool::kGrain, ComponentPool::kLargest / ComponentPool::kGrain, 16 * 1024,
                      __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    // Rounds up to whole grains and counts from zero: 1 to 16 bytes give class 0, 17 gives 1, 1024
    // gives 63.
    return (size + ComponentPool::kGrain - 1) / ComponentPool::kGrain - 1;
}
}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    return Pool().Take(ClassOf(size));
}

void ComponentPool::Free(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(memory);
        return;
    }
    Pool().GiveBack(memory, ClassOf(size));
}

}  // namespace eng
