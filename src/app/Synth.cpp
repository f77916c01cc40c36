/*
 * Renders the theme and the sound effects into sample buffers by plain arithmetic. A clip starts
 * as a silent Buffer; Add mixes one Tone after another into it, and Normalise then scales the sum
 * to a chosen peak, so it has to come last. Build picks Theme or Effect by name, and BuildAll
 * walks kClipNames to make the full set. Each clip starts its own Noise from the same seed, so its
 * samples do not depend on which clips were built before it.
 */
#include "app/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace app {
namespace {
constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(Synth::kRate);

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Equal temperament around A at note 69: every 12 notes double the frequency, so 69 gives 440 Hz,
// 81 gives 880 and 57 gives 220.
float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// A small deterministic noise source, so that every start sounds the same.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits are kept, as the low bits of such a generator repeat soonest. They run
        // from 0 to 16777215, which a float holds exactly, so the result lies from -1 up to just
        // under 1.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 0x1234567u;
};

// One note or hit for Add. Many calls fill it by position in braces, so reordering the fields or
// putting a new one in the middle would silently change those sounds. For Wave::Noise the
// frequency does not shape the sound.
struct Tone {
    float start = 0;                // seconds
    float duration = 0.1f;          // seconds, before the release
    float freq = 440, freqEnd = 0;  // Hz; freqEnd 0 = steady; otherwise an exponential glide
    Wave wave = Wave::Sine;
    float volume = 0.3f;
    float attack = 0.005f, release = 0.05f;
    // The fall starts with the tone, not after the attack, and goes on through the release: at 8
    // the level is down to e^-0.8, about 0.45, after 0.1 s.
    float decay = 0;       // > 0: exponential fall per second while held
    float duty = 0.5f;     // square waves
    float vibrato = 0;     // semitones
    float lowpass = 1.0f;  // 0..1 one-pole smoothing of the wave (1 = none)
};

// Adds a tone into the buffer; with `wrap` its tail continues from the buffer's start (seamless loops).
void Add(std::vector<float>& buf, const Tone& t, Noise& noise, bool wrap = false) {
    const int first = static_cast<int>(t.start * kRate);
    const int count = static_cast<int>((t.duration + t.release) * kRate);
    const int size = static_cast<int>(buf.size());
    double phase = 0;
    float smooth = 0;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        // Without wrap a tail past the end is cut off, so an effect's buffer has to be long enough
        // for its tones. With wrap the buffer must not be empty, because the index is taken modulo
        // its size.
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        const float time = static_cast<float>(i) / kRate;
        float freq = t.freq;
        // The glide spans hold and release together and moves by equal ratios: the theme's kick
        // goes from 140 to 45 Hz in 0.18 s and passes about 79 Hz halfway. The start frequency
        // must be above 0 here, as it is a divisor.
        if (t.freqEnd > 0)
            freq = t.freq * std::pow(t.freqEnd / t.freq, std::min(1.0f, time / (t.duration + t.release)));
        if (t.vibrato > 0) freq *= std::pow(2.0f, t.vibrato * std::sin(kTau * 5.5f * time) / 12.0f);
        // Phase is counted in cycles and summed step by step, so a changing frequency bends the
        // wave without jumps. Dropping the whole cycles keeps the value small, where the float
        // copy stays precise.
        phase += freq / kRate;
        phase -= std::floor(phase);
        const float p = static_cast<float>(phase);
        float v = 0;
        switch (t.wave) {
            case Wave::Sine:
                v = std::sin(kTau * p);
                break;
            case Wave::Square:
                v = p < t.duty ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                v = 4.0f * std::abs(p - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                v = 2.0f * p - 1.0f;
                break;
            case Wave::Noise:
                v = noise.Next();
                break;
        }
        // A one-pole filter: each sample moves by the lowpass share towards the raw wave. At 1 it
        // follows exactly; at 0.25 a jump from 0 to 1 comes out as 0.25, 0.44, 0.58, which dulls
        // the edges.
        smooth += (v - smooth) * t.lowpass;
        float env = std::min(1.0f, time / std::max(t.attack, 1e-4f));
        if (t.decay > 0) env *= std::exp(-t.decay * time);
        // The release multiplies what attack and decay have left, falling in a straight line from
        // 1 at the end of the hold to 0, so the tone does not stop with a jump. The 1e-4 floor
        // prevents a division by zero.
        if (time > t.duration) env *= std::max(0.0f, 1.0f - (time - t.duration) / std::max(t.release, 1e-4f));
        buf[static_cast<std::size_t>(at)] += smooth * env * t.volume;
    }
}

std::vector<float> Buffer(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Tones are summed without a limit, so a mix can pass 1. One gain for the whole buffer brings its
// loudest sample to the peak, up or down, and keeps the balance between tones. A silent buffer is
// left alone, as it has no peak to divide by.
void Normalise(std::vector<float>& buf, float peak) {
    float m = 0;
    for (float v : buf) m = std::max(m, std::abs(v));
    if (m > 0) {
        for (float& v : buf) v *= peak / m;
    }
}

// Eight bars at 120 beats a minute: C G Am F C G F G, bass, chords, a square-wave tune and light drums.
std::vector<float> Theme() {
    const float beat = 0.5f, eighth = beat / 2, bar = beat * 4;
    // Eight bars of 2 s make a 16 s loop of 705600 samples. The last tune note starts at 15.5 s
    // and lasts 0.505 s with its release, so its final 5 ms wrap round to the start of the loop.
    std::vector<float> buf = Buffer(bar * 8);
    Noise noise;
    const int roots[8] = {48, 43, 45, 41, 48, 43, 41, 43};
    const int chords[8][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
                              {60, 64, 67}, {59, 62, 67}, {60, 65, 69}, {59, 62, 67}};
    // Eighth notes: a MIDI note, 0 rest, -1 hold the previous note.
    const int tune[8][8] = {{76, -1, 79, -1, 84, -1, 79, 76}, {74, -1, 79, -1, 83, -1, 79, 74},
                            {72, -1, 76, -1, 81, -1, 79, 76}, {77, -1, 76, -1, 74, -1, 72, -1},
                            {76, 79, 84, -1, 83, 84, 86, -1}, {83, -1, 79, -1, 74, -1, 79, -1},
                            {81, -1, 77, -1, 81, 84, 83, 81}, {79, -1, -1, -1, 74, -1, 71, -1}};
    for (int b = 0; b < 8; ++b) {
        const float t0 = static_cast<float>(b) * bar;
        // Bass: root, root, octave, root on the eighths.
        for (int e = 0; e < 8; ++e) {
            const int note = roots[b] - 12 + ((e % 4 == 2) ? 12 : 0);
            Add(buf,
                {t0 + static_cast<float>(e) * eighth, eighth * 0.8f, MidiToHz(static_cast<float>(note)), 0,
                 Wave::Triangle, 0.30f, 0.004f, 0.04f},
                noise, true);
        }
        // Chords on the off-beats, soft and short.
        for (int k = 0; k < 4; ++k) {
            for (int n : chords[b]) {
                Tone chord{t0 + static_cast<float>(k) * beat + eighth,
                           eighth * 0.6f,
                           MidiToHz(static_cast<float>(n)),
                           0,
                           Wave::Square,
                           0.045f,
                           0.004f,
                           0.06f};
                chord.duty = 0.25f;
                chord.lowpass = 0.25f;
                Add(buf, chord, noise, true);
            }
        }
        // The tune.
        for (int e = 0; e < 8; ++e) {
            const int note = tune[b][e];
            if (note <= 0) continue;
            // Counts the -1 entries after the note to get its length: 76 with one hold gives 2
            // eighths, and 0.85 of those 0.5 s is 0.425 s. The count stops at the bar's end, so a
            // note cannot be held into the next bar.
            int held = 1;
            while (e + held < 8 && tune[b][e + held] == -1) ++held;
            Tone lead{t0 + static_cast<float>(e) * eighth,
                      eighth * static_cast<float>(held) * 0.85f,
                      MidiToHz(static_cast<float>(note)),
                      0,
                      Wave::Square,
                      0.11f,
                      0.006f,
                      0.08f};
            lead.duty = 0.5f;
            lead.lowpass = 0.35f;
            lead.vibrato = held > 1 ? 0.12f : 0.0f;
            lead.decay = 1.2f;
            Add(buf, lead, noise, true);
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
        for (int k = 0; k < 4; ++k) {
            const float at = t0 + static_cast<float>(k) * beat;
            if (k % 2 == 0) {
                Add(buf, {at, 0.12f, 140, 45, Wave::Sine, 0.55f, 0.002f, 0.06f, 8.0f}, noise, true);
            } else {
                Tone snare{at, 0.08f, 1, 0, Wave::Noise, 0.16f, 0.001f, 0.06f, 14.0f};
                snare.lowpass = 0.6f;
                Add(buf, snare, noise, true);
                Add(buf, {at, 0.06f, 190, 150, Wave::Triangle, 0.12f, 0.001f, 0.04f, 10.0f}, noise, true);
            }
        }
        for (int e = 0; e < 8; ++e) {
            Tone hat{t0 + static_cast<float>(e) * eighth,
                     0.02f,
                     1,
                     0,
                     Wave::Noise,
                     e % 2 ? 0.035f : 0.05f,
                     0.001f,
                     0.02f,
                     30.0f};
            Add(buf, hat, noise, true);
        }
    }
    Normalise(buf, 0.5f);
    return buf;
}

std::vector<float> Effect(const std::string& name) {
    Noise noise;
    if (name == "pop") {
        std::vector<float> b = Buffer(0.12f);
        Add(b, {0, 0.05f, 380, 1100, Wave::Sine, 0.9f, 0.002f, 0.06f, 10.0f}, noise);
        Normalise(b, 0.8f);
        return b;
    }
    if (name == "coin") {
        std::vector<float> b = Buffer(0.35f);
        Tone a{0, 0.06f, 988, 0, Wave::Square, 0.5f, 0.002f, 0.02f};
        a.duty = 0.5f;
        a.lowpass = 0.5f;
        Tone c = a;
        c.start = 0.07f;
        c.freq = 1319;
        c.duration = 0.16f;
        c.release = 0.1f;
        c.decay = 6.0f;
        Add(b, a, noise);
        Add(b, c, noise);
        Normalise(b, 0.7f);
        return b;
    }
    if (name == "cash") {
        std::vector<float> b = Buffer(0.7f);
        Tone clack{0, 0.03f, 1, 0, Wave::Noise, 0.8f, 0.001f, 0.03f, 40.0f};
        clack.lowpass = 0.5f;
        Add(b, clack, noise);
        for (float f : {2093.0f, 2637.0f, 3136.0f})
            Add(b, {0.06f, 0.4f, f, 0, Wave::Sine, 0.35f, 0.002f, 0.2f, 6.0f}, noise);
        Add(b, {0.06f, 0.35f, 4186, 0, Wave::Sine, 0.15f, 0.002f, 0.2f, 9.0f}, noise);
        Normalise(b, 0.75f);
        return b;
    }
    if (name == "whoosh") {
        std::vector<float> b = Buffer(0.45f);
        // Noise swelling and fading, brighter in the middle.
        Tone low{0, 0.2f, 1, 0, Wave::Noise, 0.7f, 0.18f, 0.22f};
        low.lowpass = 0.08f;
        Tone high = low;
        high.lowpass = 0.3f;
        high.volume = 0.25f;
        high.start = 0.1f;
        high.duration = 0.1f;
        high.attack = 0.1f;
        high.release = 0.15f;
        Add(b, low, noise);
        Add(b, high, noise);
        Normalise(b, 0.6f);
        return b;
    }
    if (name == "click") {
        std::vector<float> b = Buffer(0.04f);
        Add(b, {0, 0.004f, 1800, 900, Wave::Sine, 0.8f, 0.0005f, 0.02f, 60.0f}, noise);
        Tone tick{0, 0.002f, 1, 0, Wave::Noise, 0.4f, 0.0002f, 0.008f};
        Add(b, tick, noise);
        Normalise(b, 0.6f);
        return b;
    }
    if (name == "scan") {
        std::vector<float> b = Buffer(0.6f);
        Tone sweep{0, 0.5f, 700, 1500, Wave::Sine, 0.5f, 0.02f, 0.08f};
        sweep.vibrato = 0.6f;
        Add(b, sweep, noise);
        // Copied after the vibrato is set, so both waves glide and waver in step and sound as one
        // pitch.
        Tone buzz = sweep;
        buzz.wave = Wave::Square;
        buzz.volume = 0.08f;
        buzz.lowpass = 0.2f;
        Add(b, buzz, noise);
        Normalise(b, 0.55f);
        return b;
    }
    if (name == "beep_yes") {
        std::vector<float> b = Buffer(0.32f);
        Tone a{0, 0.08f, 660, 0, Wave::Square, 0.4f, 0.003f, 0.03f};
        a.lowpass = 0.4f;
        Tone c = a;
        c.start = 0.1f;
        c.freq = 990;
        c.duration = 0.12f;
        c.release = 0.08f;
        Add(b, a, noise);
        Add(b, c, noise);
        Normalise(b, 0.6f);
        return b;
    }
    if (name == "beep_no") {
        std::vector<float> b = Buffer(0.42f);
        Tone a{0, 0.14f, 220, 0, Wave::Saw, 0.4f, 0.003f, 0.03f};
        a.lowpass = 0.3f;
        Tone c = a;
        c.start = 0.17f;
        // 165 is three quarters of 220, a fall of a fourth, where beep_yes rises by a fifth from
        // 660 to 990.
        c.freq = 165;
        c.duration = 0.16f;
        c.release = 0.08f;
        Add(b, a, noise);
        Add(b, c, noise);
        Normalise(b, 0.6f);
        return b;
    }
    if (name == "smash") {
        std::vector<float> b = Buffer(0.8f);
        Tone crash{0, 0.6f, 1, 0, Wave::Noise, 0.8f, 0.001f, 0.15f, 6.0f};
        crash.lowpass = 0.7f;
        Add(b, crash, noise);
        Add(b, {0, 0.25f, 120, 40, Wave::Sine, 0.9f, 0.001f, 0.1f, 9.0f}, noise);
        for (int i = 0; i < 6; ++i) {
            // Shards: short bright pings.
            Add(b,
                {0.03f + 0.06f * static_cast<float>(i), 0.03f, 2500.0f + 600.0f * static_cast<float>(i % 3),
                 0, Wave::Sine, 0.18f, 0.001f, 0.05f, 30.0f},
                noise);
        }
        Normalise(b, 0.8f);
        return b;
    }
    if (name == "cheer") {
        std::vector<float> b = Buffer(1.3f);
        // A bright fanfare over a crowd-like wash of noise.
        const float notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) {
            // The first three notes last 0.1 s plus a 0.2 s release, so they ring on under the
            // next ones; the fourth is held for 0.6 s and alone gets vibrato.
            Tone n{0.1f * static_cast<float>(i),
                   i == 3 ? 0.6f : 0.1f,
                   MidiToHz(notes[i]),
                   0,
                   Wave::Square,
                   0.22f,
                   0.004f,
                   0.2f};
            n.lowpass = 0.35f;
            n.vibrato = i == 3 ? 0.2f : 0.0f;
            Add(b, n, noise);
        }
        Tone crowd{0, 0.9f, 1, 0, Wave::Noise, 0.25f, 0.2f, 0.3f};
        crowd.lowpass = 0.12f;
        Add(b, crowd, noise);
        Normalise(b, 0.7f);
        return b;
    }
    if (name == "step") {
        std::vector<float> b = Buffer(0.08f);
        Tone thud{0, 0.02f, 1, 0, Wave::Noise, 0.8f, 0.001f, 0.04f, 40.0f};
        thud.lowpass = 0.1f;
        Add(b, thud, noise);
        Add(b, {0, 0.03f, 110, 60, Wave::Sine, 0.5f, 0.001f, 0.03f, 30.0f}, noise);
        Normalise(b, 0.5f);
        return b;
    }
    return {};
}
}  // namespace

// BuildAll makes just the clips named here, so a new branch in Effect needs its name added too. A
// name without a branch would still get a map entry, with no samples.
const char* const Synth::kClipNames[] = {"theme", "pop",      "coin",    "cash",  "whoosh", "click",
                                         "scan",  "beep_yes", "beep_no", "smash", "cheer",  "step"};
const int Synth::kClipCount = static_cast<int>(sizeof(kClipNames) / sizeof(kClipNames[0]));

AudioClip Synth::Build(const std::string& name) {
    AudioClip clip;
    clip.sampleRate = kRate;
    clip.samples = name == "theme" ? Theme() : Effect(name);
    return clip;
}

std::map<std::string, AudioClip> Synth::BuildAll() {
    std::map<std::string, AudioClip> all;
    for (int i = 0; i < kClipCount; ++i) all[kClipNames[i]] = Build(kClipNames[i]);
    return all;
}

}  // namespace app
