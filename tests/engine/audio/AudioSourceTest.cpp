/*
 * Plays sources through a recording device and checks the voices it was asked for: when they
 * start, how long they last, what volume and pitch they get, and when they stop. SetUp installs
 * the device for the whole process and builds a first scene, and a test calls Build again when it
 * needs other settings or a fresh start. Time passes only as Wait steps the world, so results
 * don't depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/EngineTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"

namespace eng::test {
namespace {

// One source for a 1 s clip "beep" on an active object, played through a recording device.
class AudioScene : public ::testing::Test {
protected:
    void SetUp() override {
        device = std::make_shared<RecordingAudioDevice>();
        // The device works out when a voice ends from these lengths. A clip not listed here, such
        // as "missing" below, does not play.
        device->clipLengths = {{"beep", 1.0f}, {"theme", 30.0f}};
        AudioDevice::SetCurrent(device);
        Build([](AudioSource&) {});
    }
    // The current device outlives a test, so it is reset to keep the recording one from being used
    // by the next.
    void TearDown() override { AudioDevice::SetCurrent(nullptr); }
    void Build(const std::function<void(AudioSource&)>& author) {
        world = std::make_unique<World>();
        world->BuildScene([&](World& w) {
            source = &w.CreateObject("speaker").AddComponent<AudioSource>();
            source->clip = "beep";
            author(*source);
        });
        // One step lets the source start before a test calls Play on it.
        world->Step();
    }
    // Runs real time on at the fixed step until `seconds` have passed since now.
    void Wait(double seconds) { StepFrames(*world, static_cast<int>(seconds * 60.0 + 0.5)); }
    const RecordingAudioDevice::Voice& LastPlay() const { return device->plays().back(); }

    std::shared_ptr<RecordingAudioDevice> device;
    std::unique_ptr<World> world;
    AudioSource* source = nullptr;
};

TEST_F(AudioScene, APlayLastsTheClipLengthOverPitchUnlessItLoops) {
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        double stillPlayingAt, endedBy;  // seconds after Play
    };
    // The 1 s clip at pitch 2 ends at 1 / 2 = 0.5 s, between the two checks at 0.45 and 0.55 s; at
    // pitch 0.5 it ends at 2 s. An `endedBy` of -1 means the voice must not end.
    const Case cases[] = {
        {"plain", false, 1.0f, 0.9, 1.1},
        {"double pitch", false, 2.0f, 0.45, 0.55},
        {"half pitch", false, 0.5f, 1.9, 2.1},
        {"looping", true, 1.0f, 20.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build([&](AudioSource& s) {
            s.loop = c.loop;
            s.pitch = c.pitch;
        });
        // Pausing holds game time while Wait keeps stepping, so a voice tied to game time would
        // never reach its end here.
        world->paused = true;  // voices run on real time
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(LastPlay().loop, c.loop);
        EXPECT_FLOAT_EQ(LastPlay().pitch, c.pitch);
        Wait(c.stillPlayingAt);
        EXPECT_TRUE(source->isPlaying());
        if (c.endedBy > 0) {
            Wait(c.endedBy - c.stillPlayingAt);
            EXPECT_FALSE(source->isPlaying());
        }
    }
}

TEST_F(AudioScene, PlayRestartsAndStopEnds) {
    source->Play();
    const int first = LastPlay().id;
    Wait(0.5);
    source->Play();
    // Playing again stops the old voice and starts a new one, so a source has at most one voice
    // sounding.
    EXPECT_EQ(device->stops(), std::vector<int>{first});
    EXPECT_EQ(device->PlayCount("beep"), 2);
    // This is 1.25 s after the first Play but only 0.75 s after the second.
    Wait(0.75);  // past the first play's end, not the second's
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->PlayingCount(), 0);
}

TEST_F(AudioScene, PlayOnStartPlaysAtTheFirstStart) {
    for (const bool playOnStart : {false, true}) {
        SCOPED_TRACE(playOnStart);
        device->clipLengths["theme"] = 30.0f;
        // The world is made by hand because Build already takes a step, and the moment before the
        // first start has to be seen here.
        world = std::make_unique<World>();
        world->BuildScene([&](World& w) {
            source = &w.CreateObject("music").AddComponent<AudioSource>();
            source->clip = "theme";
            source->loop = true;
            source->playOnStart = playOnStart;
        });
        // The device is shared by both rounds, so only the plays added since this point are
        // counted.
        const int before = device->PlayCount("theme");
        EXPECT_FALSE(source->isPlaying());
        world->Step();
        EXPECT_EQ(device->PlayCount("theme") - before, playOnStart ? 1 : 0);
        EXPECT_EQ(source->isPlaying(), playOnStart);
    }
}

TEST_F(AudioScene, LeavingTheSceneStopsTheVoice) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&, World&)> leave;
    };
    const Case cases[] = {
        {"disable", [](AudioSource& s, World&) { s.SetEnabled(false); }},
        {"deactivate", [](AudioSource& s, World&) { s.gameObject().SetActive(false); }},
        {"destroy the object", [](AudioSource& s, World& w) { w.Destroy(s.gameObject()); }},
        {"destroy the source", [](AudioSource& s, World& w) { w.Destroy(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A looping voice does not end by itself, so if it has stopped it was the way of leaving
        // that stopped it.
        Build([](AudioSource& s) { s.loop = true; });
        source->Play();
        const int voice = LastPlay().id;
        c.leave(*source, *world);
        // The result is checked after a step, which gives a destroy time to take effect.
        world->Step();
        EXPECT_FALSE(device->IsPlaying(voice));
        EXPECT_EQ(device->stops().back(), voice);
    }
}

TEST_F(AudioScene, VolumePitchAndMuteReachAPlayingVoice) {
    source->loop = true;
    source->volume = 0.8f;
    source->Play();
    const int voice = LastPlay().id;
    EXPECT_FLOAT_EQ(device->FindVoice(voice)->volume, 0.8f);
    struct Step {
        float volume, pitch;
        bool mute;
        float heardVolume;
    };
    // Mute silences the voice without touching the stored volume: the third step is heard at 0 and
    // the fourth at 0.5 again. The pitch is still passed on while muted.
    const Step steps[] = {{0.0f, 1.0f, false, 0.0f},
                          {0.5f, 1.5f, false, 0.5f},
                          {0.5f, 1.5f, true, 0.0f},
                          {0.5f, 1.5f, false, 0.5f}};
    for (const Step& s : steps) {
        // These are plain fields, so a change reaches the voice at the next step and not at the
        // assignment.
        source->volume = s.volume;
        source->pitch = s.pitch;
        source->mute = s.mute;
        world->Step();
        EXPECT_FLOAT_EQ(device->FindVoice(voice)->volume, s.heardVolume);
        EXPECT_FLOAT_EQ(device->FindVoice(voice)->pitch, s.pitch);
    }
    source->mute = true;
    source->Play();  // a muted source starts silent
    EXPECT_FLOAT_EQ(LastPlay().volume, 0.0f);
}

TEST_F(AudioScene, PlaysThatCannotHappen) {
    LogCapture log;
    // Play on a disabled source is refused with a warning before the device hears of it.
    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(device->plays().empty());
    EXPECT_EQ(log.warnings.size(), 1u);

    source->SetEnabled(true);
    source->clip = "missing";
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    AudioDevice::SetCurrent(nullptr);  // the silent device: every voice ends at once
    source->clip = "beep";
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioScene, ACopyOfAPlayingSourceHasItsOwnVoice) {
    source->loop = true;
    source->Play();
    Object& copy = world->Instantiate(source->gameObject());
    auto* copied = copy.GetComponent<AudioSource>();
    // The copy takes the settings but not the running voice. If it shared the voice, destroying
    // the copy would silence the original as well.
    EXPECT_FALSE(copied->isPlaying());
    world->Destroy(copy);
    world->Step();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace eng::test
