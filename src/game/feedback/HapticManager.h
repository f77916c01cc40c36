#pragma once
// Vibration by name from the scene's haptic table.
#include <string>

namespace game {

class HapticManager {
public:
    bool hapticsEnabled = true;
    void PlayHaptic(const std::string& hapticName);
    void DisableVibration() { hapticsEnabled = !hapticsEnabled; }
};

}  // namespace game
