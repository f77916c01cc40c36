/*
 * Finds a vibration by name and sends its power to the current device. The switch is tested before
 * the lookup, so while it is off an unknown name gives no warning either.
 */
#include "game/feedback/HapticManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"

namespace game {

void HapticManager::PlayHaptic(const std::string& hapticName) {
    if (!hapticsEnabled) return;
    for (const Haptic& h : haptics) {
        if (h.name != hapticName) continue;
        eng::VibrationDevice::Current().Vibrate(h.power);
        return;
    }
    eng::Debug::LogWarning("Haptic " + hapticName + " not found!");
}

void HapticManager::DisableVibration() {
    hapticsEnabled = !hapticsEnabled;
}

}  // namespace game
