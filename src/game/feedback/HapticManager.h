#pragma once
// Vibration by name from the scene's haptic table. The on/off switch lasts for the run (not saved): every
// start is with vibration on.
#include <string>
#include <vector>

namespace game {

class HapticManager {
public:
    struct Haptic {
        std::string name;  // matched exactly; the first record of a name wins
        int power = 0;     // vibration length in milliseconds
    };

    bool hapticsEnabled = true;
    std::vector<Haptic> haptics;

    void PlayHaptic(const std::string& hapticName);
    // Flips the switch: a second call enables again.
    void DisableVibration();
};

}  // namespace game
