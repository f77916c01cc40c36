/*
 * Builds world-space spheres, boxes and capsules, bounds them, tests pairs for overlap, and finds
 * the push that frees a capsule from another shape. Most tests come down to a distance: a capsule
 * is a core segment thickened by its radius, and a box is handled in its own frame, where it spans
 * [-e, e]. Overlap swaps its arguments into Kind order so that each mixed pair needs one helper.
 * The box helpers rely on axes that are unit length and at right angles. Shapes that just touch
 * count as overlapping in Overlap but give no contact in CapsuleContact.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace eng {

namespace {

constexpr float kEpsilon = 1e-6f;

float LengthSquared(const Vec3& v) {
    return glm::dot(v, v);
}

// Projects onto the box axes; this equals the inverse rotation only while the axes are
// orthonormal.
Vec3 ToBoxLocal(const Shape& box, const Vec3& p) {
    const Vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

Vec3 FromBoxLocal(const Shape& box, const Vec3& l) {
    return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
}

// Returns the position along a-b as a fraction, 0 at a and 1 at b. For a = (0,0,0), b = (4,0,0)
// and p = (1,3,0) it is 4 / 16 = 0.25.
float ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = LengthSquared(ab);
    // A segment shrunk to a point would divide by zero; its start serves as the closest point.
    if (len2 < kEpsilon * kEpsilon) return 0.0f;
    return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Closest points of segments p1-q1 and p2-q2; returns the squared distance between them.
float ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1,
                            Vec3& c2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = LengthSquared(d1), e = LengthSquared(d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEpsilon && e <= kEpsilon) {
        s = t = 0;
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // denom falls to zero as the segments become parallel. Then s starts at 0 and the
            // steps below find the matching t.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t runs off the second segment it is pinned to that end and s is solved again
            // for the end point. For (0,0,0)-(4,0,0) and (3,1,0)-(3,5,0), s is 0.75 and t is
            // -0.25; t becomes 0, s stays 12 / 16 = 0.75, and the squared distance is 1.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return LengthSquared(c1 - c2);
}

// Whether the local segment a-b meets the box [-e, e] (slab clipping).
bool SegmentMeetsBox(const Vec3& a, const Vec3& b, const Vec3& e) {
    // tMin to tMax is the part of the segment inside the slabs handled so far; once it is empty
    // the segment misses the box.
    float tMin = 0, tMax = 1;
    const Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: dividing by d[i] would blow up, and the segment is either outside
        // throughout or not limited by this axis.
        if (std::abs(d[i]) < kEpsilon) {
            if (a[i] < -e[i] || a[i] > e[i]) return false;
            continue;
        }
        // With e = 1 and x running from -3 to 1, the segment enters at 2 / 4 = 0.5 and leaves at 4
        // / 4 = 1.
        float t1 = (-e[i] - a[i]) / d[i], t2 = (e[i] - a[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

// Squared distance from the local segment a-b to the box [-e, e], with the closest segment parameter and
// box point. The distance along the segment is convex, so a golden-section search finds its minimum.
float SegmentBoxDistanceSquared(const Vec3& a, const Vec3& b, const Vec3& e, float& tOut, Vec3& boxPoint) {
    auto at = [&](float t) {
        const Vec3 p = a + (b - a) * t;
        return LengthSquared(p - glm::clamp(p, -e, e));
    };
    // With this ratio one of the two probes is reused each round, so a round costs one new
    // evaluation. After 32 rounds the interval is about 2e-7 of the segment.
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = at(x1), f2 = at(x2);
    for (int i = 0; i < 32; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = at(x2);
        }
    }
    float t = (lo + hi) * 0.5f, best = at(t);
    // The search only closes in on the ends without reaching them, so they are tried exactly.
    for (float end : {0.0f, 1.0f}) {
        const float f = at(end);
        if (f < best) best = f, t = end;
    }
    tOut = t;
    boxPoint = glm::clamp(a + (b - a) * t, -e, e);
    return best;
}

bool SphereSphere(const Shape& a, const Shape& b) {
    const float r = a.radius + b.radius;
    return LengthSquared(a.center - b.center) <= r * r;
}

// Clamping the center to the box gives its closest point, or the center itself when it is inside,
// which makes the distance 0. A center at x = 3, half extent 1 and radius 2 give 4 <= 4: touching.
bool SphereBox(const Shape& s, const Shape& box) {
    const Vec3 l = ToBoxLocal(box, s.center);
    return LengthSquared(l - glm::clamp(l, -box.halfExtents, box.halfExtents)) <= s.radius * s.radius;
}

bool SphereCapsule(const Shape& s, const Shape& c) {
    const Vec3 a = c.segmentA(), b = c.segmentB();
    const Vec3 p = a + (b - a) * ClosestOnSegment(s.center, a, b);
    const float r = s.radius + c.radius;
    return LengthSquared(p - s.center) <= r * r;
}

bool CapsuleCapsule(const Shape& a, const Shape& b) {
    Vec3 c1, c2;
    const float r = a.radius + b.radius;
    return ClosestSegmentSegment(a.segmentA(), a.segmentB(), b.segmentA(), b.segmentB(), c1, c2) <= r * r;
}

bool BoxCapsule(const Shape& box, const Shape& c) {
    const Vec3 a = ToBoxLocal(box, c.segmentA()), b = ToBoxLocal(box, c.segmentB());
    // A core that crosses the box overlaps it whatever the radius, so the costlier search runs
    // only when it does not.
    if (SegmentMeetsBox(a, b, box.halfExtents)) return true;
    float t;
    Vec3 q;
    return SegmentBoxDistanceSquared(a, b, box.halfExtents, t, q) <= c.radius * c.radius;
}

// Separating-axis test of two oriented boxes: their 3 + 3 face axes and the 9 edge cross products.
bool BoxBox(const Shape& a, const Shape& b) {
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R holds b's axes as seen from a, so the tests below need no more vector work.
            R[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(R[i][j]) + kEpsilon;  // keeps near-parallel edge axes from false separation
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        // rb is b's reach along a's axis i. A unit half-extent box turned 45 degrees about y
        // reaches about 0.707 + 0.707 = 1.414 along x, so with ea[0] = 1 the centers must be more
        // than 2.414 apart on x to separate.
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    // The same test on b's axes: the sum turns the center offset into b's frame.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    // The axis is a's axis i crossed with b's axis j. It is perpendicular to both, so neither
    // box's extent along its own crossed axis adds to the reach, and only the other two indices
    // appear.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Any unit vector at right angles to `v`.
Vec3 Perpendicular(const Vec3& v) {
    // Crossing with up would give almost zero for a nearly vertical v, so right is used there. v
    // must not be zero.
    const Vec3 c = glm::cross(v, std::abs(v.y) < 0.9f ? math::kUp : math::kRight);
    return glm::normalize(c);
}

}  // namespace

Shape Shape::Sphere(const Vec3& center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

Shape Shape::Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = glm::abs(halfExtents);
    s.axes[0] = rotation * math::kRight;
    s.axes[1] = rotation * math::kUp;
    s.axes[2] = rotation * math::kForward;
    return s;
}

// Only axes[0] and halfExtents.x describe the core: its direction and half its length without the
// caps. Ends (0,0,0) and (0,2,0) with radius 0.5 give center (0,1,0), half length 1 and a total
// height of 3.
Shape Shape::Capsule(const Vec3& a, const Vec3& b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.center = (a + b) * 0.5f;
    s.radius = std::abs(radius);
    const Vec3 d = b - a;
    const float len = glm::length(d);
    // Equal ends leave no direction; up stands in, and the capsule behaves as a sphere.
    s.axes[0] = len > kEpsilon ? d / len : math::kUp;
    s.halfExtents = Vec3(len * 0.5f, 0, 0);
    return s;
}

Bounds Shape::bounds() const {
    switch (kind) {
        case Kind::Sphere:
            return Bounds::FromCenter(center, Vec3(radius));
        case Kind::Box: {
            Vec3 e(0);
            // Each box axis adds the size of its world components. Half extents (2,1,1) turned 45
            // degrees about y reach about 1.414 + 0.707 = 2.121 along x.
            for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * halfExtents[i];
            return Bounds::FromCenter(center, e);
        }
        case Kind::Capsule:
            return Bounds::FromCenter(center, glm::abs(axes[0]) * halfExtents.x + Vec3(radius));
    }
    return {};
}

bool Shape::Overlap(const Shape& a, const Shape& b) {
    // The cases below count on Kind running Sphere, Box, Capsule; adding or reordering kinds means
    // revisiting them.
    if (a.kind > b.kind) return Overlap(b, a);
    switch (a.kind) {
        case Kind::Sphere:
            if (b.kind == Kind::Sphere) return SphereSphere(a, b);
            if (b.kind == Kind::Box) return SphereBox(a, b);
            return SphereCapsule(a, b);
        case Kind::Box:
            if (b.kind == Kind::Box) return BoxBox(a, b);
            return BoxCapsule(a, b);
        case Kind::Capsule:
            return CapsuleCapsule(a, b);
    }
    return false;
}

// The normal points from the other shape towards the capsule, and depth is how far to move along
// it until the surfaces are gap apart. Radius 0.5, gap 0.01 and a core 0.4 from a box face give
// depth 0.11.
bool Shape::CapsuleContact(const Shape& capsule, const Shape& other, float gap, Contact& out) {
    const float reach = capsule.radius + gap;
    const Vec3 a = capsule.segmentA(), b = capsule.segmentB();
    // CharacterController::Move reuses one Contact for all solids, so an earlier deep flag must
    // not linger.
    out = Contact{};
    switch (other.kind) {
        case Kind::Sphere: {
            const Vec3 p = a + (b - a) * ClosestOnSegment(other.center, a, b);
            const Vec3 d = p - other.center;
            const float dist = glm::length(d);
            if (dist >= reach + other.radius) return false;
            // With the center on the core there is no direction to push in, so a sideways one is
            // picked.
            out.normal = dist > kEpsilon ? d / dist : Perpendicular(capsule.axes[0]);
            out.depth = reach + other.radius - dist;
            out.point = other.center + out.normal * other.radius;
            return true;
        }
        case Kind::Capsule: {
            Vec3 p, q;
            const float dist =
                std::sqrt(ClosestSegmentSegment(a, b, other.segmentA(), other.segmentB(), p, q));
            if (dist >= reach + other.radius) return false;
            if (dist > kEpsilon) {
                out.normal = (p - q) / dist;
            } else {
                // Crossing core segments: push away from the other's axis.
                const Vec3 off = p - other.center;
                const Vec3 side = off - other.axes[0] * glm::dot(off, other.axes[0]);
                out.normal =
                    glm::length(side) > kEpsilon ? glm::normalize(side) : Perpendicular(other.axes[0]);
            }
            out.depth = reach + other.radius - dist;
            out.point = q + out.normal * other.radius;
            return true;
        }
        case Kind::Box: {
            const Vec3 la = ToBoxLocal(other, a), lb = ToBoxLocal(other, b);
            const Vec3& e = other.halfExtents;
            float t = 0;
            Vec3 q;
            const bool inside = SegmentMeetsBox(la, lb, e);
            // t and q are filled only when the core is outside, which is why the first branch
            // below tests inside.
            const float dist2 = inside ? 0.0f : SegmentBoxDistanceSquared(la, lb, e, t, q);
            if (dist2 >= reach * reach) return false;
            const float dist = std::sqrt(dist2);
            if (!inside && dist > kEpsilon) {
                const Vec3 p = la + (lb - la) * t;
                const Vec3 n = (p - q) / dist;
                // n is in the box's frame; weighting the box axes by it turns it back to world
                // space.
                out.normal = glm::normalize(other.axes[0] * n.x + other.axes[1] * n.y + other.axes[2] * n.z);
                out.depth = reach - dist;
                out.point = FromBoxLocal(other, q);
                return true;
            }
            // The core is inside: leave through the face that needs the shortest push.
            float best = std::numeric_limits<float>::infinity();
            for (int i = 0; i < 3; ++i) {
                // lo to hi is the capsule's span on this axis, gap included. With e = 1, a core
                // from -0.2 to 0.4 and reach 0.5, the span is -0.7 to 0.9; leaving upwards takes
                // 1.7 and downwards 1.9, so up wins.
                const float lo = std::min(la[i], lb[i]) - reach, hi = std::max(la[i], lb[i]) + reach;
                const float up = e[i] - lo, down = hi + e[i];
                if (up < best) best = up, out.normal = other.axes[i];
                if (down < best) best = down, out.normal = -other.axes[i];
            }
            out.depth = best;
            out.point = FromBoxLocal(other, glm::clamp((la + lb) * 0.5f, -e, e));
            // Makes CharacterController::Move skip its step and slope handling and push straight
            // along this normal.
            out.deep = true;
            return true;
        }
    }
    return false;
}

}  // namespace eng
