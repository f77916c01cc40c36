#pragma once
// Turns SDL events into the engine's input frame: fingers and the mouse as pointers in UI pixels,
// keys and a gamepad's left stick as the movement axis; plus the program's own events (pause, focus, quit).
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <set>

#include "engine/input/InputState.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace app {

// What the main loop acts on itself; collected since the last TakeFrame.
struct AppEvents {
    bool pauseToggled = false;  // Escape
    bool focusLost = false;     // pause game time and flush the saved state
    bool focusGained = false;
    bool enteredBackground = false;
    bool quit = false;
};

class InputSource {
public:
    float stickDeadZone = 0.2f;

    InputSource() = default;
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // Window size in points (what mouse coordinates use) and the UI coordinate extents to map onto.
    void SetMapping(glm::vec2 windowSize, glm::vec2 uiSize);
    void HandleEvent(const SDL_Event& event);
    // Drains SDL's queue into HandleEvent.
    void Poll();
    // The pointer events since the last call and the current movement axis.
    eng::InputFrame TakeFrame();
    AppEvents TakeAppEvents();

    // The controller rumble goes to (the last one connected), or null.
    SDL_GameController* activeController() const;

private:
    glm::vec2 MoveAxis() const;
    glm::vec2 MouseToUi(float x, float y) const;

    glm::vec2 windowSize_{540, 960}, uiSize_{540, 960};
    eng::InputFrame frame_;
    AppEvents app_;
    std::set<int> keys_;  // held SDL scancodes
    bool mouseDown_ = false;
    glm::vec2 mouse_{0};  // last mouse position in UI pixels
    glm::vec2 stick_{0};
    std::map<std::int32_t, SDL_GameController*> controllers_;  // by joystick instance id
    std::int32_t lastController_ = -1;
};

}  // namespace app
