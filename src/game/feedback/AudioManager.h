#pragma once
// Sounds by name from the scene's sound table.
#include <string>
#include <vector>

namespace game {

class AudioManager {
public:
    std::string musicName = "theme";
    bool SoundMuted = false;
    bool MusicMuted = false;

    void SetupSources();
    void PlayAudio(const std::string& soundName);
    void StopAudio(const std::string& soundName);
    void ToggleMusic();
    void ToggleSounds();
};

}  // namespace game
