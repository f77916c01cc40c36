#pragma once
// The game's music and sound effects, synthesised at start-up from simple waves and envelopes.
#include <map>
#include <string>

#include "app/AudioClip.h"

namespace app {

class Synth {
public:
    static constexpr int kRate = 44100;

    // "theme" (a seamless loop) and the effects: "pop", "coin", "cash", "whoosh", "click", "scan",
    // "beep_yes", "beep_no", "smash", "cheer", "step".
    static std::map<std::string, AudioClip> BuildAll();
    static AudioClip Build(const std::string& name);  // empty clip for an unknown name
    static const char* const kClipNames[];
    static const int kClipCount;
};

}  // namespace app
