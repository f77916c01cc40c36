#include "engine/core/ComponentPool.h"

#include <new>

namespace eng {

namespace {
constexpr std::size_t kClasses = ComponentPool::kLargest / ComponentPool::kGrain;
constexpr std::size_t kBlockBytes = 16 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;  // most recently freed first
    char* next = nullptr;      // the untouched rest of the newest block
    char* end = nullptr;
};

// Never given back: blocks live as long as the program, and a component freed at exit still has its class.
SizeClass* Classes() {
    static SizeClass* classes = new SizeClass[kClasses];
    return classes;
}

std::size_t ClassOf(std::size_t size) {
    return (size + ComponentPool::kGrain - 1) / ComponentPool::kGrain - 1;
}
}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    SizeClass& sc = Classes()[ClassOf(size)];
    if (FreeSlot* slot = sc.free) {
        sc.free = slot->next;
        return slot;
    }
    const std::size_t slotBytes = (ClassOf(size) + 1) * kGrain;
    if (static_cast<std::size_t>(sc.end - sc.next) < slotBytes) {
        const std::size_t slots = kBlockBytes / slotBytes > 0 ? kBlockBytes / slotBytes : 1;
        sc.next = static_cast<char*>(::operator new(slots* slotBytes));
        sc.end = sc.next + slots * slotBytes;
    }
    void* memory = sc.next;
    sc.next += slotBytes;
    return memory;
}

void ComponentPool::Free(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(memory);
        return;
    }
    SizeClass& sc = Classes()[ClassOf(size)];
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = sc.free;
    sc.free = slot;
}

}  // namespace eng
