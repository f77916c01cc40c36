// The component pool: components made in a row lie in a row, slots never overlap, and freed slots are reused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/ComponentPool.h"

namespace eng {
namespace {

struct Slot {
    unsigned char* memory;
    std::size_t size;
};

// Fills a slot with a byte of its own, so that an overlap shows as a wrong byte in one of the two.
void Fill(const Slot& s, std::size_t index) {
    std::memset(s.memory, static_cast<int>(index & 0xff), s.size);
}
bool Intact(const Slot& s, std::size_t index) {
    for (std::size_t b = 0; b < s.size; ++b)
        if (s.memory[b] != static_cast<unsigned char>(index & 0xff)) return false;
    return true;
}

TEST(ComponentPoolTest, ComponentsMadeInARowLieInARowWhateverIsMadeBetweenThem) {
    // A size no component of the tests has, so that its class starts nearly empty: 1008-byte slots, 16 a
    // block. Between two of them the global heap hands out what an object, its name and a handle would take.
    constexpr std::size_t size = 1000, slot = 1008, count = 48;
    std::vector<std::uintptr_t> addresses;
    std::vector<std::unique_ptr<char[]>> between;
    for (std::size_t i = 0; i < count; ++i) {
        addresses.push_back(reinterpret_cast<std::uintptr_t>(ComponentPool::Allocate(size)));
        between.push_back(std::make_unique<char[]>(600));
        between.push_back(std::make_unique<char[]>(24));
    }
    std::size_t adjacent = 0;
    for (std::size_t i = 1; i < count; ++i) adjacent += addresses[i] == addresses[i - 1] + slot;
    EXPECT_GE(adjacent, count - 4) << "only a new block may break the row";
    for (std::uintptr_t a : addresses) {
        EXPECT_EQ(a % alignof(std::max_align_t), 0u);
        ComponentPool::Free(reinterpret_cast<void*>(a), size);
    }
}

TEST(ComponentPoolTest, SlotsOfEverySizeNeverOverlapAndFreedOnesAreReused) {
    // Sizes across several classes, the largest pooled one, and one from the global heap.
    const std::size_t sizes[] = {1, 16, 17, 88, 96, 200, 1024, 1025, 4000};
    std::vector<Slot> slots;
    for (int round = 0; round < 40; ++round)
        for (std::size_t size : sizes)
            slots.push_back({static_cast<unsigned char*>(ComponentPool::Allocate(size)), size});
    for (std::size_t i = 0; i < slots.size(); ++i) Fill(slots[i], i);

    // Free every other slot, then ask again for the same sizes in the reverse order: the freed slots come
    // back, the pool does not grow.
    for (std::size_t i = 0; i < slots.size(); i += 2) ComponentPool::Free(slots[i].memory, slots[i].size);
    for (std::size_t i = slots.size(); i-- > 0;) {
        if (i % 2 != 0) continue;
        unsigned char* before = slots[i].memory;
        slots[i].memory = static_cast<unsigned char*>(ComponentPool::Allocate(slots[i].size));
        if (slots[i].size <= ComponentPool::kLargest) {
            EXPECT_EQ(slots[i].memory, before) << "size " << slots[i].size;
        }
        Fill(slots[i], i);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_TRUE(Intact(slots[i], i)) << "slot " << i;
    for (const Slot& s : slots) ComponentPool::Free(s.memory, s.size);
}

}  // namespace
}  // namespace eng
