#pragma once
// Sounds by name from the scene's sound table. The sources live on the game manager's object; the music and
// effects mutes last for the run (not saved): every start is with sound on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AudioManager {
public:
    struct Sound {
        // What a request for the sound does when it is asked for again.
        enum class SoundPlayMode : std::int32_t { Once = 0, Overwrite = 1, Wait = 2, Duplicate = 3 };

        SoundPlayMode soundPlayMode = SoundPlayMode::Overwrite;
        std::string name;  // matched exactly; the first record of a name wins
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        eng::Ref<eng::AudioSource> source;  // the record's own source, made by SetupSources
        bool onceDone = false;              // a Once sound has played this run
    };
    using SoundPlayMode = Sound::SoundPlayMode;

    std::string musicName = "theme";
    bool SoundMuted = false;
    bool MusicMuted = false;
    std::vector<Sound> sounds;

    // One source per record on `owner`'s object (the game manager's), then the music; a sound that waits for
    // its last play or plays alongside it is looked after by routines on `owner`.
    void SetupSources(eng::Component& owner);
    void PlayAudio(const std::string& soundName);
    void StopAudio(const std::string& soundName);
    void ToggleMusic();
    void ToggleSounds();

    // The first record of that name, or nullptr.
    Sound* Find(const std::string& soundName);

private:
    eng::Ref<eng::Component> owner_;

    void ApplyMusicVolume();
    void ApplySoundVolumes();
};

}  // namespace game
