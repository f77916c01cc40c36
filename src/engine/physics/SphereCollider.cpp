/*
 * Builds the collision sphere afresh from the current transform on each call, taking the radius's
 * absolute value before scaling it.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/WorldFrame.h"

namespace eng {

Shape SphereCollider::WorldShape() const {
    const WorldFrame frame(transform().localToWorld());
    const float scale = std::max({frame.scale.x, frame.scale.y, frame.scale.z});
    return Shape::Sphere(frame.Point(center), std::abs(radius) * scale);
}

}  // namespace eng
