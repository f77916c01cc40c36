#pragma once
// An audio device for tests: records every request and lets a voice "play" for its clip's length on the
// current world's real-time clock (length / pitch; looping voices play until stopped).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

class RecordingAudioDevice : public AudioDevice {
public:
    struct Voice {
        int id = 0;
        std::string clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        double startTime = 0;
        double endTime = 0;  // infinite for loops
        bool stopped = false;
    };

    // Clip lengths in seconds; a clip missing here is unknown and does not play.
    std::map<std::string, float> clipLengths;
    // The clock voices run on; empty: World::CurrentOrNull()'s real time (0 without a world).
    std::function<double()> clock;

    // Every Play request in order, unknown clips included (their id is 0).
    const std::vector<Voice>& plays() const { return plays_; }
    const std::vector<int>& stops() const { return stops_; }
    int PlayCount(const std::string& clip) const;
    int PlayingCount() const;
    // The voice as it is now (volume and pitch follow later changes), or nullptr.
    const Voice* FindVoice(int id) const;

    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    float ClipLength(const std::string& clip) const override;

private:
    double Now() const;
    Voice* Find(int id);

    std::vector<Voice> plays_;
    std::vector<int> stops_;
    int nextId_ = 1;
};

}  // namespace eng
