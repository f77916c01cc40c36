/*
 * Packs layers into one word, bit n for layer n, so a membership test is a shift; layers outside
 * 0..31 are ignored.
 */
#pragma once
// A set of object layers (0..31), as queries and ground checks use them.
#include <cstdint>
#include <initializer_list>

namespace eng {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    // Of({0, 3}) gives 1 | 8 = 9.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers)
            if (layer >= 0 && layer < 32) mask.value |= 1u << layer;
        return mask;
    }

    // The range is checked first because shifting by a negative count or by 32 is undefined.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace eng
