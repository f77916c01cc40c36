#pragma once
// The main camera: the view the scene is drawn from. Virtual cameras drive its pose and lens.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class Camera : public Behaviour<Camera> {
public:
    float fieldOfView = 40.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The first enabled camera on an active object.
    static Camera* main();

    // The view and lens as they stand, for projecting many points at once: its Project gives what
    // WorldToScreenPoint gives, without working the matrices out again for each point.
    struct ScreenProjection {
        Mat4 view{1.0f};
        Mat4 projection{1.0f};
        Vec2 screen{0};
        Vec3 Project(const Vec3& world) const;
    };
    ScreenProjection Projection() const;

    // A world point in screen-space UI pixels (origin top-left, y down); z is the depth along the view.
    Vec3 WorldToScreenPoint(const Vec3& world) const { return Projection().Project(world); }
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Camera"; }
};

}  // namespace eng
