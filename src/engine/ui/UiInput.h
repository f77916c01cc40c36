#pragma once
// Pointer dispatch for screen-space UI. The program submits each frame's input; in the input phase, before
// updates, every pointer event goes in arrival order to the topmost button or touch-catching image under
// it, or else to a joystick whose capture area holds it. A finger keeps what it pressed until it lifts.
// World-space canvases take no touches.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace eng {

class Button;
class Joystick;

class UiInput : public WorldSystem {
public:
    explicit UiInput(World& world) : world_(world) {}

    // Pointer events are used once, at the next input phase; the movement axis holds until replaced.
    void SubmitInput(const InputFrame& input);

    struct Hit {
        Button* button = nullptr;   // the button that would take the touch
        bool interactable = false;  // whether it would respond
        bool caught = false;        // something catches the touch (a button or an image)
    };
    // What a touch at this screen pixel lands on.
    Hit HitTest(Vec2 pixels);

    void AddJoystick(Joystick& joystick);
    void RemoveJoystick(Joystick& joystick);

    void OnPhase(FramePhase phase) override;
    void OnSceneLoaded() override { presses_.clear(); }

private:
    void Dispatch(const PointerEvent& e);

    World& world_;
    std::vector<PointerEvent> pending_;
    Vec2 axis_{0};
    std::vector<Ref<Joystick>> joysticks_;
    std::vector<std::pair<int, Ref<Button>>> presses_;  // finger id, the button it pressed
};

}  // namespace eng
