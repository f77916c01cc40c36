/*
 * Mixes named clips into one stereo float stream that SDL pulls from its own audio thread. Play
 * turns a stored clip into a voice, and Mix, reached through Callback, advances the voices and
 * drops finished one-shots. The clips, voices and master volume are shared by both threads under
 * one mutex. Voices move on only inside Mix, so a one-shot counts as playing until Mix has run it
 * to its end.
 */
#include "app/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace app {

// The device must be closed before the members go, as its callback still uses the mutex and the
// voices.
AudioMixer::~AudioMixer() {
    Close();
}

void AudioMixer::AddClip(const std::string& name, AudioClip clip) {
    // Built before the lock is taken, to keep the audio thread's wait short. Voices already
    // playing a replaced clip hold their own reference and finish with the old samples.
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    std::lock_guard lock(mutex_);
    clips_[name] = std::move(shared);
}

bool AudioMixer::Open() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::Debug::LogWarning(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our float stereo to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        eng::Debug::LogWarning(std::string("No audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback starts running only from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::Close() {
    if (!device_) return;
    // Called without holding the mutex: SDL waits here for a running callback, which may itself be
    // waiting for that mutex.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::Callback(void* self, unsigned char* stream, int bytes) {
    static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                        bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::max(0.0f, volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const double length = static_cast<double>(s.size());
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 moves 0.5, at pitch 2 it moves
        // 1.
        const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / kOutputRate;
        const float gain = v.volume * master_;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop || length <= 0) {
                    // Parks the one-shot at its end, where the removal below finds it.
                    v.position = length;
                    break;
                }
                // Keeps the fraction past the end, so the loop stays in time: 100.5 in a
                // 100-sample clip becomes 0.5.
                v.position = std::fmod(v.position, length);
            }
            const std::size_t i = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // The sample after the last one is the first again for a loop, silence for a one-shot.
            const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            // At position 2.25 between samples 0.4 and 0.8 this gives 0.5 before gain.
            const float value = (s[i] + (next - s[i]) * frac) * gain;
            out[2 * f] += value;
            out[2 * f + 1] += value;
            v.position += step;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     return !v.loop &&
                                            v.position >= static_cast<double>(v.clip->samples.size());
                                 }),
                  voices_.end());
    // Clamped only after all voices are summed, so loud ones can still cancel out.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(frames) * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int AudioMixer::Play(const std::string& clip, float volume, float pitch, bool loop) {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(clip);
    if (it == clips_.end() || it->second->samples.empty()) return 0;
    // The limit is at least 1, so there is a voice to erase here even when maxVoices is 0 or less.
    // New voices go to the back, which keeps the list in order of age.
    if (static_cast<int>(voices_.size()) >= std::max(1, maxVoices)) {
        // Replace the oldest one-shot, or the oldest voice when all loop.
        auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        voices_.erase(victim != voices_.end() ? victim : voices_.begin());
    }
    // Ids start at 1, leaving 0 to mean that nothing was played.
    const int id = nextId_++;
    voices_.push_back({id, it->second, 0.0, std::max(0.0f, volume), std::clamp(pitch, 0.01f, 8.0f), loop});
    return id;
}

// The caller must hold the mutex for as long as it uses the pointer, since adding or erasing a
// voice can invalidate it.
AudioMixer::Voice* AudioMixer::Find(int id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void AudioMixer::Stop(int voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
        voices_.end());
}

bool AudioMixer::IsPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->volume = std::max(0.0f, volume);
}

void AudioMixer::SetPitch(int voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->pitch = std::clamp(pitch, 0.01f, 8.0f);
}

float AudioMixer::ClipLength(const std::string& clip) const {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(clip);
    // Length at pitch 1; an unknown clip gives 0.
    return it == clips_.end() ? 0.0f : it->second->seconds();
}

}  // namespace app
