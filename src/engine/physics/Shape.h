#pragma once
// A collider's shape in world space (sphere, oriented box or capsule) and the exact tests between them:
// separating axes for box against box, closest points for everything that has a radius.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

namespace eng {

// How far, and along which unit direction, a capsule must move to clear another shape.
struct Contact {
    Vec3 normal{0, 1, 0};  // points from the other shape towards the capsule
    float depth = 0;
    Vec3 point{0};      // on the other shape's surface
    bool deep = false;  // the capsule's core segment is inside a box; `point` is only approximate
};

struct Shape {
    enum class Kind : std::uint8_t { Sphere, Box, Capsule };

    Kind kind = Kind::Sphere;
    Vec3 center{0};  // capsule: the segment's midpoint
    // Box: its unit axes. Capsule: axes[0] runs along the segment.
    Vec3 axes[3] = {math::kRight, math::kUp, math::kForward};
    Vec3 halfExtents{0};  // box half sizes; capsule: x is half the segment
    float radius = 0;     // sphere and capsule

    static Shape Sphere(const Vec3& center, float radius);
    static Shape Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat(1, 0, 0, 0));
    // A capsule around the segment a-b.
    static Shape Capsule(const Vec3& a, const Vec3& b, float radius);

    Vec3 segmentA() const { return center - axes[0] * halfExtents.x; }
    Vec3 segmentB() const { return center + axes[0] * halfExtents.x; }
    Bounds bounds() const;

    // Touching counts as overlapping.
    static bool Overlap(const Shape& a, const Shape& b);
    // Whether `capsule` comes closer than `gap` to `other`; if so, how to push it out to exactly `gap`.
    static bool CapsuleContact(const Shape& capsule, const Shape& other, float gap, Contact& out);
};

}  // namespace eng
