#pragma once
// Vibration through a game controller's rumble when one is connected; otherwise it only logs.
#include <functional>

#include "engine/audio/AudioDevice.h"

typedef struct _SDL_GameController SDL_GameController;

namespace app {

class GamepadVibration final : public eng::VibrationDevice {
public:
    bool enabled = true;  // the player's vibration switch

    // `controller` names the pad to rumble at the moment of the call (null when none).
    explicit GamepadVibration(std::function<SDL_GameController*()> controller)
        : controller_(std::move(controller)) {}
    void Vibrate(int milliseconds) override;

private:
    std::function<SDL_GameController*()> controller_;
};

}  // namespace app
