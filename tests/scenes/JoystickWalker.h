#pragma once
// Walks the real player of a built scene with the joystick alone: each frame the stick is set, as a
// person would hold it, toward a point on the ground, as the main camera's view turns it.
#include <functional>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiInput.h"
#include "game/player/PlayerController.h"

namespace game::test {

class JoystickWalker {
public:
    explicit JoystickWalker(eng::World& world) : world_(world) {}

    void Stick(float h, float v) {
        eng::InputFrame input;
        input.moveAxis = {h, v};
        world_.GetSystem<eng::UiInput>().SubmitInput(input);
    }
    eng::Vec3 position() const { return PlayerController::instance->transform().position(); }

    // Steps frames, holding the stick toward `to`, until the player is within `within` of it (or `seconds`
    // pass); the stick is let go at the end. Whether it arrived.
    bool WalkTo(eng::Vec3 to, float within = 0.3f, double seconds = 30) {
        bool arrived = false;
        for (int i = static_cast<int>(seconds * 60); i > 0; --i) {
            eng::Vec3 d = to - position();
            d.y = 0;
            if (glm::length(d) < within) {
                arrived = true;
                break;
            }
            const eng::Camera* camera = eng::Camera::main();
            if (!camera) break;
            // The walk is forward x v + right x h on the ground: solve for the stick.
            const eng::Vec3 f = camera->transform().forward(), r = camera->transform().right();
            const float det = f.x * r.z - f.z * r.x;
            if (std::abs(det) < 1e-6f) break;
            float v = (d.x * r.z - d.z * r.x) / det;
            float h = (f.x * d.z - f.z * d.x) / det;
            const float biggest = std::max(std::abs(h), std::abs(v));
            // Full stick while far, easing in near the goal so it does not overshoot.
            const float scale = std::min(1.0f, glm::length(d) / 1.5f + 0.2f) / biggest;
            Stick(h * scale, v * scale);
            world_.Step();
        }
        Stick(0, 0);
        world_.Step();
        return arrived;
    }
    void StepSeconds(double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0; --i) world_.Step();
    }

private:
    eng::World& world_;
};

}  // namespace game::test
