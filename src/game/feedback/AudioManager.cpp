#include "game/feedback/AudioManager.h"

namespace game {

void AudioManager::SetupSources() {}
void AudioManager::PlayAudio(const std::string&) {}
void AudioManager::StopAudio(const std::string&) {}
void AudioManager::ToggleMusic() { MusicMuted = !MusicMuted; }
void AudioManager::ToggleSounds() { SoundMuted = !SoundMuted; }

}  // namespace game
