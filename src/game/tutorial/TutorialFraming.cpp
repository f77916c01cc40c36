#include "game/tutorial/TutorialFraming.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

// Where the main camera's lens draws a point seen from `from`; y is far below the screen for a point behind.
eng::Vec2 Project(const eng::Vec3& point, const eng::Vec3& from, const eng::Quat& rotation, float fieldOfView,
                  eng::Vec2 screen) {
    const eng::Vec3 view =
        eng::Vec3(glm::inverse(eng::math::Compose(from, rotation, eng::Vec3(1))) * eng::Vec4(point, 1));
    if (view.z < 0.1f) return {screen.x * 0.5f, 1e6f};
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    const eng::Vec4 clip =
        glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, 0.3f, 1000.0f) * eng::Vec4(view, 1);
    const eng::Vec2 ndc = eng::Vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
}

struct Range {
    float lo, hi;
};

// The shifts for which `along(shift)`, rising with the shift, stays within [lo, hi], searched in
// [-limit, limit].
Range Within(const std::function<float(float)>& along, float lo, float hi, float limit) {
    auto first = [&](float value) {  // the smallest shift at which `along` reaches `value`
        float a = -limit, b = limit;
        if (along(a) >= value) return a;
        if (along(b) < value) return b;
        for (int i = 0; i < 24; ++i) {
            const float m = 0.5f * (a + b);
            (along(m) < value ? a : b) = m;
        }
        return b;
    };
    return {first(lo), first(hi)};
}

// The shift nearest zero that keeps both the target and the player where they should be; when both cannot
// be had, the player's place wins.
float Choose(Range target, Range player) {
    const float lo = std::max(target.lo, player.lo), hi = std::min(target.hi, player.hi);
    if (lo <= hi) return std::clamp(0.0f, lo, hi);
    return std::clamp(std::clamp(0.0f, target.lo, target.hi), player.lo, player.hi);
}

}  // namespace

void TutorialFraming::OnStart() {
    eng::VirtualCamera* camera = gameplayCamera.get();
    if (!camera || !camera->follow) return;
    rest_ = camera->followOffset ? *camera->followOffset
                                 : camera->transform().position() - camera->follow->position();
    started_ = true;
}

eng::Vec2 TutorialFraming::ScreenPointWithShift(const eng::Vec3& point, const eng::Vec3& shift) const {
    const eng::VirtualCamera& camera = *gameplayCamera;
    return Project(point, camera.follow->position() + rest_ + shift, camera.transform().rotation(),
                   camera.fieldOfView, world().screenSize);
}

eng::Vec3 TutorialFraming::WantedShift(const eng::Vec3& target, float top) const {
    const eng::Quat rotation = gameplayCamera->transform().rotation();
    eng::Vec3 ahead = rotation * eng::Vec3(0, 0, 1), right = rotation * eng::Vec3(1, 0, 0);
    ahead.y = right.y = 0;
    if (glm::length(ahead) < 1e-3f || glm::length(right) < 1e-3f) return eng::Vec3(0);
    ahead = glm::normalize(ahead);
    right = glm::normalize(right);
    const eng::Vec2 screen = world().screenSize;
    const eng::Vec3 player = gameplayCamera->follow->position();
    const float limit = maxShift;

    // Up and down the screen first: leading the view ahead moves everything down the screen.
    auto down = [&](const eng::Vec3& p) {
        return [&, p](float s) { return ScreenPointWithShift(p, ahead * s).y; };
    };
    const float forward =
        Choose(Within(down(target), top + margin, screen.y - margin, limit),
               Within(down(player), screen.y * playerKeep, screen.y * (1 - playerKeep), limit));
    // Then across: leading the view to the right moves everything left, so the search runs on the mirror.
    auto left = [&](const eng::Vec3& p) {
        return [&, p](float s) { return -ScreenPointWithShift(p, ahead * forward + right * s).x; };
    };
    const float across =
        Choose(Within(left(target), -(screen.x - margin), -margin, limit),
               Within(left(player), -screen.x * (1 - playerKeep), -screen.x * playerKeep, limit));
    return ahead * forward + right * across;
}

void TutorialFraming::OnLateUpdate() {
    if (!started_ || !gameplayCamera || !gameplayCamera->follow) return;
    const eng::Transform* target = TutorialController::ArrowTarget();
    const eng::Vec3 wanted =
        target ? WantedShift(target->position(), TutorialController::ViewBottom()) : eng::Vec3(0);
    const float dt = world().deltaTime();
    const float keep = smoothTime > 0 ? std::exp(-dt * 3.0f / smoothTime) : 0.0f;
    shift_ = wanted + (shift_ - wanted) * keep;
    gameplayCamera->followOffset = rest_ + shift_;
}

}  // namespace game
