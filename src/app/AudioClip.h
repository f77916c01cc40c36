#pragma once
// A mono sound in memory, samples in [-1, 1].
#include <vector>

namespace app {

struct AudioClip {
    std::vector<float> samples;
    int sampleRate = 44100;
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace app
