/*
 * Plays named sounds from a table, giving each record its own audio source on the owner's object.
 * SetupSources must run first: it stores the owner, which the Wait and Duplicate modes need for
 * their routines, creates the sources and starts the music. PlayAudio then looks a sound up by
 * name and lets its play mode decide what a repeated request does. The two mutes act on source
 * volumes and leave the records' own volumes untouched.
 */
#include "game/feedback/AudioManager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace game {
namespace {

bool Playing(const eng::Ref<eng::AudioSource>& source) {
    return source && source->isPlaying();
}

// The waits are named before they are awaited: g++ 12 destroys a capturing lambda written inside a co_await
// expression twice, which would release the captured handle once too often.
eng::Routine PlayAfterRunningPlay(eng::Ref<eng::AudioSource> source) {
    // Several queued requests wake in the same frame; each looks again, so they play one after another.
    while (Playing(source)) {
        auto wait = eng::WaitWhile([source] { return Playing(source); });
        co_await wait;
    }
    if (source) source->Play();
}

// Ends the life of a Duplicate sound's temporary object once its source stops playing. A looping
// clip does not end by itself, so its holder stays until something stops the source.
eng::Routine RemoveWhenPlayed(eng::Ref<eng::AudioSource> source, eng::Ref<eng::Object> holder) {
    auto wait = eng::WaitWhile([source] { return Playing(source); });
    co_await wait;
    if (holder) holder->world().Destroy(*holder);
}

// Shared by the permanent sources and the Duplicate copies. Automatic start is off because
// playback begins through PlayAudio.
void ConfigureSource(eng::AudioSource& source, const AudioManager::Sound& sound) {
    source.clip = sound.clip;
    source.volume = sound.volume;
    source.pitch = sound.pitch;
    source.loop = sound.loop;
    source.playOnStart = false;
}

void WarnNotFound(const std::string& soundName) {
    eng::Debug::LogWarning("Sound " + soundName + " not found!");
}

}  // namespace

// The pointer leads into the sounds vector, so it must not be kept across anything that adds or
// removes records.
AudioManager::Sound* AudioManager::Find(const std::string& soundName) {
    for (Sound& s : sounds)
        if (s.name == soundName) return &s;
    return nullptr;
}

void AudioManager::SetupSources(eng::Component& owner) {
    owner_ = eng::Ref<eng::Component>(owner);
    for (Sound& s : sounds) {
        auto& source = owner.gameObject().AddComponent<eng::AudioSource>();
        ConfigureSource(source, s);
        s.source = eng::Ref<eng::AudioSource>(source);
    }
    // The mutes and the vibration switch last for the run: every start is with sound and vibration on.
    ApplyMusicVolume();
    ApplySoundVolumes();
    PlayAudio(musicName);
}

void AudioManager::PlayAudio(const std::string& soundName) {
    Sound* s = Find(soundName);
    if (!s) {
        WarnNotFound(soundName);
        return;
    }
    switch (s->soundPlayMode) {
        case SoundPlayMode::Once:
            // The mark is set on the first request and nothing here clears it, so later requests
            // are dropped silently.
            if (s->onceDone) return;
            s->onceDone = true;
            if (s->source) s->source->Play();
            return;
        case SoundPlayMode::Overwrite:
            if (s->source) s->source->Play();
            return;
        case SoundPlayMode::Wait:
            // The routine returns control at once; a request made during playback starts when the
            // source falls silent.
            if (owner_) owner_->StartRoutine(PlayAfterRunningPlay(s->source));
            return;
        case SoundPlayMode::Duplicate: {
            if (!owner_) return;
            eng::World& world = owner_->world();
            // A separate object with its own source lets copies overlap without cutting off the
            // record's source.
            auto& holder = world.CreateObject("Sound " + s->name);
            auto& source = holder.AddComponent<eng::AudioSource>();
            ConfigureSource(source, *s);
            source.Play();
            owner_->StartRoutine(
                RemoveWhenPlayed(eng::Ref<eng::AudioSource>(source), eng::Ref<eng::Object>(holder)));
            return;
        }
    }
}

void AudioManager::StopAudio(const std::string& soundName) {
    Sound* s = Find(soundName);
    if (!s) {
        WarnNotFound(soundName);
        return;
    }
    // Acts on the record's own source; Duplicate copies play on their own sources and are not
    // reached from here.
    if (s->source) s->source->Stop();
}

void AudioManager::ToggleMusic() {
    // Without a music record the flag stays as it is, whereas ToggleSounds flips its flag in every
    // case.
    if (!Find(musicName)) return;
    MusicMuted = !MusicMuted;
    ApplyMusicVolume();
}

void AudioManager::ToggleSounds() {
    SoundMuted = !SoundMuted;
    ApplySoundVolumes();
}

void AudioManager::ApplyMusicVolume() {
    Sound* music = Find(musicName);
    // Muting sets the volume to zero instead of stopping the source, and unmuting reads the level
    // back from the record: 0.6 becomes 0 and then 0.6 again.
    if (music && music->source) music->source->volume = MusicMuted ? 0.0f : music->volume;
}

void AudioManager::ApplySoundVolumes() {
    for (Sound& s : sounds)
        if (s.name != musicName && s.source) s.source->volume = SoundMuted ? 0.0f : s.volume;
}

}  // namespace game
