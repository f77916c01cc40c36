/*
 * Drives at most one device voice per source: Play stores its id, OnLateUpdate polls it and
 * forwards changed settings, and Stop, also run on disable and destroy, gives it up. Id 0 means no
 * voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace eng {

void AudioSource::OnCreate() {
    // A copy of a playing source does not share its voice.
    voice_ = 0;
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play a disabled audio source on " + gameObject().name());
        return;
    }
    Stop();
    // Remembering what was sent lets OnLateUpdate call the device only on a change: muting at
    // volume 0.8 sends 0 once.
    sentVolume_ = EffectiveVolume();
    sentPitch_ = pitch;
    voice_ = AudioDevice::Current().Play(clip, sentVolume_, sentPitch_, loop);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    AudioDevice::Current().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && AudioDevice::Current().IsPlaying(voice_);
}

void AudioSource::OnLateUpdate() {
    if (voice_ == 0) return;
    AudioDevice& device = AudioDevice::Current();
    if (!device.IsPlaying(voice_)) {
        // The clip has ended; dropping the id keeps a later Stop from reaching the device.
        voice_ = 0;
        return;
    }
    if (EffectiveVolume() != sentVolume_) device.SetVolume(voice_, sentVolume_ = EffectiveVolume());
    if (pitch != sentPitch_) device.SetPitch(voice_, sentPitch_ = pitch);
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng
