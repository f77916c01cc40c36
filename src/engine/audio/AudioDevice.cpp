/*
 * Keeps the one sound device and the one vibration device that the program shares, each starting
 * as an implementation that does nothing. SetCurrent swaps a device and turns null into the silent
 * one, so Current always has something to return.
 */
#include "engine/audio/AudioDevice.h"

namespace eng {
namespace {
// Plays nothing; voices end at once.
class SilentAudioDevice final : public AudioDevice {
public:
    // Real voices have ids above 0, so 0 tells the caller that nothing started.
    int Play(const std::string&, float, float, bool) override { return 0; }
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }
    void SetVolume(int, float) override {}
    void SetPitch(int, float) override {}
    float ClipLength(const std::string&) const override { return 0.0f; }
};
class NoVibration final : public VibrationDevice {
public:
    void Vibrate(int) override {}
};
// Built on first use, so it works however early the first call comes.
std::shared_ptr<AudioDevice>& AudioSlot() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<SilentAudioDevice>();
    return device;
}
std::shared_ptr<VibrationDevice>& VibrationSlot() {
    static std::shared_ptr<VibrationDevice> device = std::make_shared<NoVibration>();
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    return *AudioSlot();
}
void AudioDevice::SetCurrent(std::shared_ptr<AudioDevice> device) {
    AudioSlot() = device ? std::move(device) : std::make_shared<SilentAudioDevice>();
}
VibrationDevice& VibrationDevice::Current() {
    return *VibrationSlot();
}
void VibrationDevice::SetCurrent(std::shared_ptr<VibrationDevice> device) {
    VibrationSlot() = device ? std::move(device) : std::make_shared<NoVibration>();
}
}  // namespace eng
