/*
 * Turns the local center and size into a world-space Shape through WorldFrame; a negative size
 * counts by its magnitude.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Object.h"
#include "engine/physics/WorldFrame.h"

namespace eng {

Shape BoxCollider::WorldShape() const {
    const WorldFrame frame(transform().localToWorld());
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = frame.Point(center);
    frame.Axes(s.axes);
    s.halfExtents = glm::abs(size) * 0.5f * frame.scale;
    return s;
}

}  // namespace eng
