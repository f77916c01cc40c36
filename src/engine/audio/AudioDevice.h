#pragma once
// The sound output the engine's audio sources play through. The program installs a real mixer;
// tests and headless runs use the silent one.
#include <memory>
#include <string>

namespace eng {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a clip by name; returns a voice id (> 0), or 0 when the clip is unknown.
    virtual int Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    // Length of a clip in seconds (0 when unknown).
    virtual float ClipLength(const std::string& clip) const = 0;

    static AudioDevice& Current();
    static void SetCurrent(std::shared_ptr<AudioDevice> device);
};

// Device vibration for a number of milliseconds; does nothing where there is no vibrator.
class VibrationDevice {
public:
    virtual ~VibrationDevice() = default;
    virtual void Vibrate(int milliseconds) = 0;

    static VibrationDevice& Current();
    static void SetCurrent(std::shared_ptr<VibrationDevice> device);
};

}  // namespace eng
