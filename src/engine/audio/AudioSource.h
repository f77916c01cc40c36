#pragma once
// A sound player on a scene object: plays its clip through AudioDevice::Current(). Changes to volume, pitch
// and mute reach a playing voice by the end of the frame; disabling or destroying the source stops it.
#include <string>

#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Behaviour<AudioSource> {
public:
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnStart = false;
    bool mute = false;  // plays on, silently

    // Starts the clip from the beginning, cutting a play in progress. Needs an enabled source on an active
    // object.
    void Play();
    void Stop();
    // False once a clip that does not loop has ended.
    bool isPlaying() const;

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "AudioSource"; }

private:
    float EffectiveVolume() const { return mute ? 0.0f : volume; }

    int voice_ = 0;
    float sentVolume_ = 0;
    float sentPitch_ = 0;
};

}  // namespace eng
