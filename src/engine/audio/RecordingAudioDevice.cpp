/*
 * Simulates playback by arithmetic: Play records a voice with its end time, and IsPlaying compares
 * that time with Now(), so no update call is needed. Records stay in the list after a voice ends
 * or is stopped, and the setters edit them in place, which is what the counts and lookups read.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace eng {

double RecordingAudioDevice::Now() const {
    if (clock) return clock();
    World* world = World::CurrentOrNull();
    return world ? world->realTime() : 0.0;
}

// The pointer leads into plays_, so a later Play may invalidate it.
RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int id) {
    // Records of unknown clips all carry id 0, so it must not match one of them.
    if (id <= 0) return nullptr;
    auto it = std::find_if(plays_.begin(), plays_.end(), [id](const Voice& v) { return v.id == id; });
    return it == plays_.end() ? nullptr : &*it;
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::FindVoice(int id) const {
    return const_cast<RecordingAudioDevice*>(this)->Find(id);
}

int RecordingAudioDevice::Play(const std::string& clip, float volume, float pitch, bool loop) {
    Voice voice{0, clip, volume, pitch, loop, Now(), 0, false};
    auto length = clipLengths.find(clip);
    if (length != clipLengths.end()) {
        voice.id = nextId_++;
        const float speed = std::abs(pitch);
        // A 3 s clip at pitch 1.5 started at 10 ends at 12. A negative pitch counts by its size,
        // and pitch 0 never ends, which also avoids the division.
        voice.endTime = loop || speed == 0.0f ? std::numeric_limits<double>::infinity()
                                              : voice.startTime + length->second / speed;
    }
    plays_.push_back(voice);
    return voice.id;
}

void RecordingAudioDevice::Stop(int id) {
    if (Voice* v = Find(id)) {
        // A voice that has already ended is still marked and listed, so stops_ holds requests for
        // known ids.
        v->stopped = true;
        stops_.push_back(id);
    }
}

bool RecordingAudioDevice::IsPlaying(int id) const {
    const Voice* v = FindVoice(id);
    return v && !v->stopped && Now() < v->endTime;
}

void RecordingAudioDevice::SetVolume(int id, float volume) {
    if (Voice* v = Find(id)) v->volume = volume;
}

// The end time stays where the play put it.
void RecordingAudioDevice::SetPitch(int id, float pitch) {
    if (Voice* v = Find(id)) v->pitch = pitch;
}

float RecordingAudioDevice::ClipLength(const std::string& clip) const {
    auto it = clipLengths.find(clip);
    return it == clipLengths.end() ? 0.0f : it->second;
}

int RecordingAudioDevice::PlayCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&](const Voice& v) { return v.id != 0 && v.clip == clip; }));
}

int RecordingAudioDevice::PlayingCount() const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&](const Voice& v) { return v.id != 0 && IsPlaying(v.id); }));
}

}  // namespace eng
