/*
 * Builds the world capsule through WorldFrame; a direction outside 0 to 2 is clamped to the
 * nearest axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/WorldFrame.h"

namespace eng {

Shape CapsuleCollider::WorldShape() const {
    const WorldFrame frame(transform().localToWorld());
    const int axis = std::clamp(direction, 0, 2);
    return frame.Capsule(center, axis, radius, height);
}

}  // namespace eng
