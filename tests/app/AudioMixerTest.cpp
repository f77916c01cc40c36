/*
 * Checks that a mixer plays named clips as numbered voices into interleaved stereo floats, and
 * that the synthesised clips fit the length and loudness the game can use. A mixer test adds a
 * clip, starts it with Play, keeps the voice number it gets back and pulls frames with Mix,
 * looking at the samples or at IsPlaying afterwards. Flat clips make volume and length easy to
 * read off the output. The synth tests need no audio device either: they measure the samples
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/AudioMixer.h"
#include "app/Synth.h"

namespace app {
namespace {

// A clip of `frames` samples at the output rate, all at `level`.
AudioClip Flat(int frames, float level = 0.5f) {
    // One value per frame: the clip is mono and the mixer copies it to both channels. A nonzero
    // level matters to FramesUntilSilent, which counts nonzero output.
    AudioClip c;
    c.sampleRate = AudioMixer::kOutputRate;
    c.samples.assign(static_cast<std::size_t>(frames), level);
    return c;
}

class AudioMixerTest : public ::testing::Test {
protected:
    // Mixes block by block until the voice stops; the number of frames it sounded for.
    int FramesUntilSilent(int voice, int limit = 100000) {
        // Two floats per frame, left then right; the count below reads the left one.
        std::vector<float> out(2 * 64);
        int frames = 0;
        // The limit ends the loop for a looping voice. It is tested between blocks, so the result
        // can pass it by up to 63 frames.
        while (mixer.IsPlaying(voice) && frames < limit) {
            mixer.Mix(out.data(), 64);
            // Frames after the clip's end in the last block are zero and not counted. With 990
            // frames left, fifteen blocks give 960 and the sixteenth adds 30.
            for (int f = 0; f < 64; ++f) frames += out[2 * f] != 0.0f;
        }
        return frames;
    }
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, OneShotPlaysItsLengthOnBothChannelsThenStops) {
    mixer.AddClip("tone", Flat(1000));
    const int v = mixer.Play("tone", 1.0f, 1.0f, false);
    ASSERT_GT(v, 0);
    std::vector<float> out(2 * 10);
    mixer.Mix(out.data(), 10);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    // The ten frames mixed above are already gone from the voice, so they are added back.
    EXPECT_EQ(FramesUntilSilent(v) + 10, 1000);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(AudioMixerTest, PitchChangesHowLongAClipLasts) {
    mixer.AddClip("tone", Flat(4000));
    struct Case {
        float pitch;
        int frames;
    } cases[] = {{1.0f, 4000}, {2.0f, 2000}, {0.5f, 8000}};
    for (const Case& c : cases) {
        const int v = mixer.Play("tone", 1.0f, c.pitch, false);
        // A pitch of 2 steps through 4000 samples in 2000 frames. The tolerance leaves room for
        // how the last fractional position is rounded.
        EXPECT_NEAR(FramesUntilSilent(v), c.frames, 2) << "pitch " << c.pitch;
    }
}

TEST_F(AudioMixerTest, PitchResamplesByLinearInterpolation) {
    AudioClip ramp;
    ramp.sampleRate = AudioMixer::kOutputRate;
    for (int i = 0; i < 100; ++i) ramp.samples.push_back(static_cast<float>(i) / 100.0f);
    mixer.AddClip("ramp", ramp);
    // At half pitch each output frame advances half a sample: frame 3 reads position 1.5, midway
    // between 0.01 and 0.02, which is 0.015 or 3 * 0.005.
    mixer.Play("ramp", 1.0f, 0.5f, false);
    std::vector<float> out(2 * 6);
    mixer.Mix(out.data(), 6);
    for (int f = 0; f < 6; ++f) EXPECT_NEAR(out[2 * f], f * 0.005f, 1e-6f);
}

TEST_F(AudioMixerTest, LoopingVoiceKeepsPlayingUntilStopped) {
    mixer.AddClip("tone", Flat(100));
    const int v = mixer.Play("tone", 1.0f, 1.0f, true);
    std::vector<float> out(2 * 1000);
    mixer.Mix(out.data(), 1000);
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_FLOAT_EQ(out[2 * 999], 0.5f) << "still sounding ten loops in";
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    // The buffer still holds 0.5 from the loop, so a zero here also shows that Mix overwrites its
    // output even with no voice left.
    mixer.Mix(out.data(), 10);
    EXPECT_EQ(out[0], 0.0f);
}

TEST_F(AudioMixerTest, VoiceAndMasterVolumesScaleAndVoicesAdd) {
    mixer.AddClip("tone", Flat(1000, 0.4f));
    const int a = mixer.Play("tone", 0.5f, 1.0f, false);
    std::vector<float> out(2);
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    mixer.SetVolume(a, 1.0f);
    mixer.SetMasterVolume(0.5f);
    mixer.Play("tone", 1.0f, 1.0f, false);
    mixer.Mix(out.data(), 1);
    // Both voices give 0.4 at full volume, and the master halves their sum of 0.8. At a master of
    // 10 the same sum goes far beyond 1 and is cut to it.
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    mixer.SetMasterVolume(10.0f);
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "the sum is clipped";
}

TEST_F(AudioMixerTest, UnknownClipsGiveNoVoice) {
    // Zero stands for no voice, which is why a successful Play must return more than 0.
    EXPECT_EQ(mixer.Play("nothing", 1.0f, 1.0f, false), 0);
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_EQ(mixer.ClipLength("nothing"), 0.0f);
    mixer.SetVolume(12345, 1.0f);  // no such voice: ignored
}

TEST_F(AudioMixerTest, AFullMixerReplacesTheOldestOneShot) {
    mixer.maxVoices = 3;
    mixer.AddClip("tone", Flat(1000));
    // The looping voice is the oldest of all, yet it survives the fourth Play: only one-shots may
    // be replaced, and `first` is the oldest of those.
    const int music = mixer.Play("tone", 1.0f, 1.0f, true);
    const int first = mixer.Play("tone", 1.0f, 1.0f, false);
    const int second = mixer.Play("tone", 1.0f, 1.0f, false);
    const int third = mixer.Play("tone", 1.0f, 1.0f, false);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));
}

TEST(SynthTest, EveryClipIsMadeAudibleAndInRange) {
    const auto clips = Synth::BuildAll();
    for (const char* name : {"theme", "pop", "coin", "cash", "whoosh", "click", "scan", "beep_yes", "beep_no",
                             "smash", "cheer", "step"}) {
        // Stops the test before `at` can throw for a missing name.
        ASSERT_TRUE(clips.count(name)) << name;
        const AudioClip& c = clips.at(name);
        float peak = 0;
        for (float s : c.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        if (std::string(name) == "theme") {
            EXPECT_GE(c.seconds(), 8.0f);
            EXPECT_LE(c.seconds(), 16.0f);
        } else {
            EXPECT_LT(c.seconds(), 1.5f) << name;
        }
    }
}

TEST(SynthTest, ThemeLoopsWithoutAClick) {
    const AudioClip theme = Synth::Build("theme");
    // Across the seam the step is no bigger than the loop's ordinary steps.
    float largest = 0;
    for (std::size_t i = 1; i < theme.samples.size(); ++i) {
        largest = std::max(largest, std::abs(theme.samples[i] - theme.samples[i - 1]));
    }
    // Compares the last sample with the first, the one step the loop above cannot see.
    EXPECT_LE(std::abs(theme.samples.front() - theme.samples.back()), largest);
}

TEST(SynthTest, MixerReportsClipLengths) {
    AudioMixer mixer;
    mixer.AddClip("coin", Synth::Build("coin"));
    EXPECT_NEAR(mixer.ClipLength("coin"), 0.35f, 0.01f);
}

}  // namespace
}  // namespace app
