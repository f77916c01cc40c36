#include "engine/camera/Camera.h"

#include <vector>

#include "engine/core/World.h"

namespace eng {

namespace {
// Enabled cameras on active objects, in the order they were enabled.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(LiveCameras(), this);
}
// A world torn down without hooks still leaves no camera behind in the list.
Camera::~Camera() {
    std::erase(LiveCameras(), this);
}

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    for (Camera* c : LiveCameras())
        if (&c->world() == world && !c->destroyed()) return c;
    return nullptr;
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

Camera::ScreenProjection Camera::Projection() const {
    return {ViewMatrix(), ProjectionMatrix(), world().screenSize};
}

Vec3 Camera::ScreenProjection::Project(const Vec3& p) const {
    const Vec3 at = Vec3(view * Vec4(p, 1));
    const Vec4 clip = projection * Vec4(at, 1);
    if (std::abs(clip.w) < 1e-6f) return Vec3(screen * 0.5f, at.z);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y, at.z);
}

}  // namespace eng
