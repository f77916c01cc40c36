#pragma once
// The game's sound output: a small mixer of our own behind an SDL audio device. Voices play clips with their
// own volume and pitch (linear-interpolated resampling), optionally looping, under a master volume.
// The game thread hands changes over under a mutex that the device's callback holds only while mixing.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace app {

class AudioMixer final : public eng::AudioDevice {
public:
    static constexpr int kOutputRate = 44100;
    int maxVoices = 32;  // a new voice beyond this replaces the oldest one-shot

    AudioMixer() = default;
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void AddClip(const std::string& name, AudioClip clip);
    // Opens the default output (44.1 kHz stereo float). False, with a warning, when there is none.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }

    void SetMasterVolume(float volume);
    float masterVolume() const;
    int activeVoices() const;

    // Fills `frames` interleaved stereo frames with the playing voices and advances them.
    void Mix(float* out, int frames);

    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    float ClipLength(const std::string& clip) const override;

private:
    struct Voice {
        int id;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in clip samples
        float volume, pitch;
        bool loop;
    };
    Voice* Find(int id);
    static void Callback(void* self, unsigned char* stream, int bytes);

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<Voice> voices_;
    int nextId_ = 1;
    float master_ = 1.0f;
    unsigned device_ = 0;
};

}  // namespace app
