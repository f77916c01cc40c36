#pragma once
// A stand-in scene until the game world draws itself: a little customs checkpoint with a car being scanned,
// a player, boxes, a capture ring and the in-game UI. Also the 500-object scene the benchmark draws.
#include <glm/glm.hpp>
#include <optional>

#include "engine/input/InputState.h"
#include "engine/render/RenderFrame.h"

namespace app {

class DemoFrame {
public:
    // A pointer dragged anywhere works the on-screen joystick; otherwise keys or a stick move the player.
    void FeedInput(const eng::InputFrame& input);
    void Step(double dt);
    eng::RenderFrame Build(glm::vec2 uiSize) const;

    // Mixed meshes in a grid, a few transparent, some x-rayed, with lines, particles and UI.
    static eng::RenderFrame BenchScene(int objects, double seconds, glm::vec2 uiSize);

private:
    double time_ = 0;
    glm::vec3 player_{-2.2f, 0, 0.5f};
    glm::vec2 stick_{0};
    glm::vec2 keys_{0};
    std::optional<int> dragPointer_;  // the pointer working the joystick
    glm::vec2 dragStart_{0}, drag_{0};
    float facing_ = 180.0f;  // degrees about y; 180 faces the camera
};

}  // namespace app
