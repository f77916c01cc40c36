#pragma once
// Input as the program hands it to the engine each frame: pointer events (touch, or the mouse as a touch)
// and a movement axis from keys or a gamepad stick.
#include <glm/glm.hpp>
#include <vector>

namespace eng {

struct PointerEvent {
    enum class Phase { Down, Move, Up } phase = Phase::Down;
    int id = 0;             // finger id; the mouse is id -1
    glm::vec2 position{0};  // screen-space UI pixels, origin top-left, y down
};

struct InputFrame {
    std::vector<PointerEvent> pointers;  // in arrival order
    glm::vec2 moveAxis{0};               // keys / gamepad, each component in [-1, 1], +y = up the screen
};

}  // namespace eng
