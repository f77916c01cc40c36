#include "engine/camera/Camera.h"

#include "engine/core/World.h"

namespace eng {

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    Camera* found = nullptr;
    world->ForEachActive([&](Object& o) {
        if (auto* c = o.GetComponent<Camera>(); c && c->enabled()) found = c;
        return found == nullptr;
    });
    return found;
}

Mat4 Camera::ViewMatrix() const {
    // Left-handed: the camera looks along its own +z.
    const Transform& t = transform();
    return glm::inverse(math::Compose(t.position(), t.rotation(), Vec3(1)));
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 screen = world().screenSize;
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& p) const {
    const Vec3 view = Vec3(ViewMatrix() * Vec4(p, 1));
    const Vec4 clip = ProjectionMatrix() * Vec4(view, 1);
    const Vec2 screen = world().screenSize;
    if (std::abs(clip.w) < 1e-6f) return Vec3(screen * 0.5f, view.z);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y, view.z);
}

}  // namespace eng
