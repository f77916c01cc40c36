#pragma once
// Overlap queries against the current world's solid colliders. They test enabled colliders on active
// objects whose layer is in the mask, at their present poses, and ignore triggers.
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class Collider;

class Physics {
public:
    static bool OverlapSphereAny(const Vec3& center, float radius, LayerMask mask = LayerMask::Everything());
    // An unrotated box.
    static bool OverlapBoxAny(const Vec3& center, const Vec3& halfExtents,
                              LayerMask mask = LayerMask::Everything());
    // The overlapping colliders in creation order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                LayerMask mask = LayerMask::Everything());
};

}  // namespace eng
