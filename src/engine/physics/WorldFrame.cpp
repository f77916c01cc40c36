/*
 * Splits a world matrix into a scale per axis and unit directions, then builds capsules from them.
 * The constructor measures the scale first, because the axis, orthogonalising and capsule code all
 * depend on it.
 */
#include "engine/physics/WorldFrame.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
const Vec3 kWorldAxes[3] = {math::kRight, math::kUp, math::kForward};
}

WorldFrame::WorldFrame(const Mat4& m) : matrix_(m) {
    for (int i = 0; i < 3; ++i) scale[i] = glm::length(Vec3(m[i]));
}

Vec3 WorldFrame::Axis(int i) const {
    return scale[i] > 1e-9f ? Vec3(matrix_[i]) / scale[i] : kWorldAxes[i];
}

void WorldFrame::Axes(Vec3 out[3]) const {
    for (int i = 0; i < 3; ++i) out[i] = Axis(i);
    const float skew = std::abs(glm::dot(out[0], out[1])) + std::abs(glm::dot(out[0], out[2])) +
                       std::abs(glm::dot(out[1], out[2]));
    if (skew < 1e-4f) return;
    // Gram-Schmidt, keeping the first axis and the side the third one points to.
    Vec3 y = out[1] - out[0] * glm::dot(out[1], out[0]);
    // The second axis was nearly parallel to the first, so a world axis clearly off the first one
    // takes its place before the projection below.
    if (glm::length(y) < 1e-6f) y = std::abs(out[0].y) < 0.9f ? math::kUp : math::kForward;
    y -= out[0] * glm::dot(y, out[0]);
    const Vec3 z = glm::cross(out[0], glm::normalize(y));
    out[1] = glm::normalize(y);
    out[2] = glm::dot(z, out[2]) < 0 ? -z : z;
}

Shape WorldFrame::Capsule(const Vec3& localCenter, int axis, float radius, float height,
                          const Vec3* worldAxis) const {
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::abs(radius) * across;
    // Height includes both caps: height 2, scale 1 and r 0.5 give half 0.5. A height under two
    // radii gives 0, which leaves a sphere.
    const float half = std::max(std::abs(height) * scale[axis] * 0.5f - r, 0.0f);
    const Vec3 along = worldAxis ? *worldAxis : Axis(axis);
    const Vec3 mid = Point(localCenter);
    return Shape::Capsule(mid - along * half, mid + along * half, r);
}

}  // namespace eng
