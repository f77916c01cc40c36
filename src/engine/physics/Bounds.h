/*
 * Keeps boxes as min and max corners so that far-apart shapes can be rejected cheaply before an
 * exact test; nothing here reorders the corners, so min must not exceed max.
 */
#pragma once
// An axis-aligned box in world space: the broad phase's view of a shape.
#include <glm/common.hpp>

#include "engine/math/Math.h"

namespace eng {

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    static Bounds FromCenter(const Vec3& center, const Vec3& extents) {
        return {center - extents, center + extents};
    }

    // Inclusive on each axis: boxes that merely share a face still overlap.
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Bounds Expanded(float amount) const { return {min - Vec3(amount), max + Vec3(amount)}; }
    Bounds Union(const Bounds& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Bounds Translated(const Vec3& d) const { return {min + d, max + d}; }
    Vec3 center() const { return (min + max) * 0.5f; }
};

}  // namespace eng
