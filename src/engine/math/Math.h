#pragma once
// Maths on glm with the game's conventions: +x right, +y up, +z forward (left-handed), angles in degrees,
// Euler angles applied roll (z), then pitch (x), then yaw (y): R = Ry * Rx * Rz.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

Quat FromEuler(const Vec3& degrees);
Vec3 ToEuler(const Quat& rotation);  // each angle in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Normalised lerp of rotations with t clamped to [0, 1], and without the clamp.
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat LerpUnclamped(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
float Angle(const Quat& a, const Quat& b);  // degrees between two rotations
float Distance(const Vec3& a, const Vec3& b);
float HorizontalDistance(const Vec3& a, const Vec3& b);  // on the x-z plane
float DeltaAngle(float fromDegrees, float toDegrees);    // shortest signed difference in (-180, 180]
float Repeat(float t, float length);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace math
}  // namespace eng
