#pragma once
// An object's world matrix taken apart for collider shapes: the scale along each local axis and unit axes
// (made orthogonal if a skewing parent bent them), so shapes keep their form under scaled, rotated parents.
#include "engine/math/Math.h"
#include "engine/physics/Shape.h"

namespace eng {

class WorldFrame {
public:
    explicit WorldFrame(const Mat4& localToWorld);

    Vec3 Point(const Vec3& local) const { return Vec3(matrix_ * Vec4(local, 1)); }
    Vec3 Axis(int i) const;
    void Axes(Vec3 out[3]) const;
    // A capsule of local `radius` and `height` along local axis `axis`, or along `worldAxis` when given
    // (scaled by the local axis either way).
    Shape Capsule(const Vec3& localCenter, int axis, float radius, float height,
                  const Vec3* worldAxis = nullptr) const;

    Vec3 scale{1};

private:
    Mat4 matrix_;
};

}  // namespace eng
