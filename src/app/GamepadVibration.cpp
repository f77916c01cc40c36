/*
 * Tries the connected pad's rumble first, then the browser's vibration, and logs the request when
 * neither takes it; a switched-off device or a duration of zero or less does nothing.
 */
#include "app/GamepadVibration.h"

#include <SDL.h>

#include <string>

#include "app/WebPlatform.h"
#include "engine/core/Debug.h"

namespace app {

void GamepadVibration::Vibrate(int milliseconds) {
    if (!enabled || milliseconds <= 0) return;
    SDL_GameController* pad = controller_ ? controller_() : nullptr;
    if (pad && SDL_GameControllerRumble(pad, 0x6000, 0xC000, static_cast<Uint32>(milliseconds)) == 0) return;
    if (WebPlatform::Vibrate(milliseconds)) return;  // a phone's browser
    eng::Debug::Log("Vibrate " + std::to_string(milliseconds) + " ms (no vibrator)");
}

}  // namespace app
