/*
 * Converts between degree-based Euler angles, quaternions and matrices through glm, and supplies
 * the blending, distance and wrapping helpers around them. The functions share no state, so they
 * can be called in any order. ToEuler and DeltaAngle wrap through Repeat, while the clamped
 * rotation blends limit t with Clamp01.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace eng::math {

Quat FromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 ToEuler(const Quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    Vec3 d = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        d[i] = Repeat(d[i], 360.0f);
        // A tiny negative angle such as -0.0001 wraps to 359.9999; reading it as 0 stops rounding
        // noise from looking like a full turn.
        if (d[i] > 359.9995f) d[i] = 0.0f;
    }
    return d;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 u = up;
    // An up that is zero or parallel to forward defines no roll, so world up stands in, or +z when
    // forward is itself nearly vertical.
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = std::abs(f.y) < 0.99f ? kUp : kForward;
    return glm::quatLookAtLH(f, glm::normalize(u));
}

Quat LerpUnclamped(const Quat& a, const Quat& b, float t) {
    // q and -q are the same rotation; flipping b's sign makes the blend take the shorter way.
    Quat end = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(Quat(a.w + (end.w - a.w) * t, a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t,
                               a.z + (end.z - a.z) * t));
}
Quat Lerp(const Quat& a, const Quat& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
    // Rounding can push the dot just past 1, where acos gives NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
float HorizontalDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

float Repeat(float t, float length) {
    // Floor makes negatives wrap upward: -30 with length 360 gives 330. The clamp catches rounding
    // at the ends.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float from, float to) {
    float d = Repeat(to - from, 360.0f);
    // From 350 to 10 gives 20; from 10 to 350 gives 340, hence -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

Mat4 Compose(const Vec3& p, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns applies scale before rotation.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1.0f);
    return m;
}

}  // namespace eng::math
