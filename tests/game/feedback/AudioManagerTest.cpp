/*
 * Plays sounds through a game manager's AudioManager and checks what reaches a recording audio
 * device. The device keeps every play with its clip, volume and start and end times, and the clip
 * lengths given in SetUp decide when a play is over. It has to be installed before Start builds a
 * scene, because the music begins as the manager starts. Start supplies one record for each play
 * mode besides the looping theme, and Playing and VoicesOf read the recorded plays back by clip
 * name.
 */
#include <algorithm>
#include <memory>

#include "engine/audio/RecordingAudioDevice.h"
#include "game/GameTestSupport.h"
#include "game/core/GameManager.h"

namespace game::test {
namespace {

using Mode = AudioManager::SoundPlayMode;

class AudioManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A new device for each test, so plays from an earlier test are not counted.
        device = std::make_shared<eng::RecordingAudioDevice>();
        device->clipLengths = {
            {"theme", 30.0f}, {"pop", 0.5f}, {"coin", 1.0f}, {"cash", 0.5f}, {"whoosh", 0.5f}};
        eng::AudioDevice::SetCurrent(device);
    }
    void TearDown() override {
        // The current device is global; leaving it set would hand this recorder to whatever test
        // runs next.
        eng::AudioDevice::SetCurrent(nullptr);
        GameTest::TearDown();
    }

    // Leaves the record's source unset, as the manager creates one for each record when it starts.
    static AudioManager::Sound Record(Mode mode, const char* name, const char* clip, float volume,
                                      bool loop = false) {
        AudioManager::Sound s;
        s.soundPlayMode = mode;
        s.name = name;
        s.clip = clip;
        s.volume = volume;
        s.loop = loop;
        return s;
    }

    // A game manager with the music and one record of each mode, started.
    GameManager& Start(eng::World& into) {
        GameManager* made = nullptr;
        into.BuildScene([&](eng::World& w) {
            made = &w.CreateObject("GameManager").AddComponent<GameManager>();
            made->audioManager.sounds = {
                Record(Mode::Overwrite, "theme", "theme", 0.5f, true),
                Record(Mode::Once, "once", "pop", 0.8f),
                Record(Mode::Overwrite, "over", "coin", 0.7f),
                Record(Mode::Wait, "wait", "cash", 0.6f),
                Record(Mode::Duplicate, "dup", "whoosh", 0.9f),
            };
        });
        // The first step starts the manager, so the music is already playing when this returns.
        // The reference is good only as long as the world it was built in.
        into.Step();
        return *made;
    }

    // Counts copies heard at this moment. The device also lists plays that have ended, hence the
    // IsPlaying check. It takes the clip and not the record's name: "coin" and not "over".
    int Playing(const std::string& clip) const {
        int n = 0;
        for (const auto& v : device->plays())
            if (v.clip == clip && device->IsPlaying(v.id)) ++n;
        return n;
    }
    // Ended plays are included. The queue and cut checks read the result as being in starting
    // order.
    std::vector<eng::RecordingAudioDevice::Voice> VoicesOf(const std::string& clip) const {
        std::vector<eng::RecordingAudioDevice::Voice> out;
        for (const auto& v : device->plays())
            if (v.clip == clip) out.push_back(v);
        return out;
    }
    std::shared_ptr<eng::RecordingAudioDevice> device;
};

// One row per play mode: how often and how quickly a sound is requested, and what must be heard as
// a result.
struct ModeCase {
    const char* sound;
    const char* clip;
    int requests;
    int framesBetween;  // between requests
    int expectedPlays;
    int expectedOverlap;  // most copies heard at once
    bool restarts;        // a later request cuts the running play
    bool queued;          // each play starts in the first frame after the previous one ended
};

TEST_F(AudioManagerTest, EachModeAnswersRepeatedRequests) {
    // "over" is asked for again after 12 frames, well inside its 1.0 s clip, so the first play is
    // cut. "wait" gets three requests in one frame and plays them one after another, 1.5 s in all.
    // "dup" gets the same three and plays them together.
    const ModeCase cases[] = {
        {"once", "pop", 2, 60, 1, 1, false, false},  // also silent after the first play has ended
        {"over", "coin", 2, 12, 2, 1, true, false},
        {"wait", "cash", 3, 0, 3, 1, false, true},
        {"dup", "whoosh", 3, 0, 3, 3, false, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.sound);
        // Each case has its own world but shares the device; they stay apart because no two cases
        // use the same clip.
        eng::World w;
        GameManager& gm = Start(w);
        int overlap = 0;
        for (int i = 0; i < c.requests; ++i) {
            gm.audioManager.PlayAudio(c.sound);
            // Sampled straight after the request, when an overlap would first show.
            overlap = std::max(overlap, Playing(c.clip));
            for (int f = 0; f < c.framesBetween; ++f) w.Step();
        }
        // Long enough for the longest case, the three queued 0.5 s plays, to run out.
        for (int f = 0; f < 180; ++f) {
            w.Step();
            overlap = std::max(overlap, Playing(c.clip));
        }
        const auto voices = VoicesOf(c.clip);
        ASSERT_EQ(static_cast<int>(voices.size()), c.expectedPlays);
        EXPECT_EQ(overlap, c.expectedOverlap);
        // The second play began before the first would have ended, and they were never heard together.
        const bool cut = voices.size() > 1 && voices[1].startTime < voices[0].endTime - 1e-9 && overlap == 1;
        EXPECT_EQ(cut, c.restarts);
        if (c.queued) {
            for (std::size_t i = 1; i < voices.size(); ++i) {
                // A queued play may neither start before the previous one has ended nor wait
                // longer than one frame after it; the 1e-9 absorbs rounding.
                EXPECT_GE(voices[i].startTime, voices[i - 1].endTime - 1e-9);
                EXPECT_LE(voices[i].startTime, voices[i - 1].endTime + w.fixedStep + 1e-9);
            }
        }
        // Duplicates play on objects of their own, each gone after its play.
        EXPECT_EQ(w.FindObject("Sound " + std::string(c.sound)), nullptr);
    }
}

TEST_F(AudioManagerTest, DuplicatesOverlapOnTemporaryObjects) {
    GameManager& gm = Start(world);
    // No step in between, so all three requests fall into the same frame.
    for (int i = 0; i < 3; ++i) gm.audioManager.PlayAudio("dup");
    int holders = 0;
    // Counts the roots by hand because three objects share one name and FindObject returns a
    // single one.
    for (eng::Object* root : world.roots()) holders += root->name() == "Sound dup" ? 1 : 0;
    EXPECT_EQ(holders, 3);
    EXPECT_EQ(Playing("whoosh"), 3);
    StepFrames(world, 40);  // the 0.5 s plays end
    EXPECT_EQ(world.FindObject("Sound dup"), nullptr);
}

TEST_F(AudioManagerTest, SetUpMakesASourcePerRecordAndStartsTheMusic) {
    GameManager& gm = Start(world);
    // Five records, five sources, all on the manager's own object.
    EXPECT_EQ(gm.gameObject().GetComponents<eng::AudioSource>().size(), gm.audioManager.sounds.size());
    ASSERT_EQ(device->PlayCount("theme"), 1);
    // Nothing has been requested yet, so the device's first play is the theme.
    EXPECT_TRUE(device->plays().front().loop);
    EXPECT_FLOAT_EQ(device->plays().front().volume, 0.5f);
}

TEST_F(AudioManagerTest, MutesSilenceTheirOwnRecordsAndRestoreSceneVolumes) {
    GameManager& gm = Start(world);
    AudioManager& audio = gm.audioManager;
    audio.ToggleSounds();
    for (const auto& s : audio.sounds)
        EXPECT_FLOAT_EQ(s.source->volume, s.name == "theme" ? 0.5f : 0.0f) << s.name;
    audio.ToggleSounds();
    // The second toggle must bring back each record's own volume, 0.8 for one and 0.6 for another,
    // and not a common value.
    for (const auto& s : audio.sounds) EXPECT_FLOAT_EQ(s.source->volume, s.volume) << s.name;

    audio.ToggleMusic();
    EXPECT_TRUE(audio.MusicMuted);
    // Requested while muted: the play is still made, only at volume 0, so the device records it as
    // its latest.
    audio.PlayAudio("theme");
    world.Step();
    EXPECT_FLOAT_EQ(device->plays().back().volume, 0.0f);  // the music plays on at volume 0
    for (const auto& s : audio.sounds) {
        if (s.name == "theme") continue;
        EXPECT_FLOAT_EQ(s.source->volume, s.volume) << s.name;
    }

    // A duplicate starts at its record's volume whatever the mute.
    audio.ToggleSounds();
    audio.PlayAudio("dup");
    EXPECT_FLOAT_EQ(device->plays().back().volume, 0.9f);
}

TEST_F(AudioManagerTest, UnknownNamesWarnAndDoNothing) {
    GameManager& gm = Start(world);
    LogCapture log;
    const auto before = device->plays().size();
    // A record called "theme" exists, so a lookup that ignored case would start a play here.
    gm.audioManager.PlayAudio("Theme");  // names are case-sensitive
    gm.audioManager.StopAudio("nope");
    EXPECT_EQ(device->plays().size(), before);
    // An unknown name warns in the same words whether it was to be played or stopped.
    EXPECT_EQ(log.warnings, (std::vector<std::string>{"Sound Theme not found!", "Sound nope not found!"}));
    gm.audioManager.StopAudio("theme");
    EXPECT_EQ(Playing("theme"), 0);
}

TEST_F(AudioManagerTest, SettingsLastForTheRunAndEveryStartIsWithSoundAndVibration) {
    // An older saved state kept the settings under keys of its own: they are left alone and unread.
    for (const char* key : {"settingsMusicMuted", "settingsSoundMuted", "settingsVibrationOff"})
        store->SetInt(key, 1);
    const auto before = store->entries();
    {
        eng::World first;
        GameManager& gm = Start(first);
        EXPECT_FALSE(gm.audioManager.MusicMuted);
        EXPECT_FALSE(gm.audioManager.SoundMuted);
        EXPECT_TRUE(gm.hapticManager.hapticsEnabled);
        gm.audioManager.ToggleMusic();
        gm.audioManager.ToggleSounds();
        gm.hapticManager.DisableVibration();
        EXPECT_TRUE(gm.audioManager.MusicMuted);
        EXPECT_TRUE(gm.audioManager.SoundMuted);
        EXPECT_FALSE(gm.hapticManager.hapticsEnabled);
    }
    // Compared with the snapshot taken after the old keys were set: no new entry and no changed
    // value.
    EXPECT_EQ(store->entries(), before);  // nothing written
    eng::World second;
    GameManager& gm = Start(second);
    EXPECT_FALSE(gm.audioManager.MusicMuted);
    EXPECT_FALSE(gm.audioManager.SoundMuted);
    EXPECT_TRUE(gm.hapticManager.hapticsEnabled);
    for (const auto& s : gm.audioManager.sounds) EXPECT_FLOAT_EQ(s.source->volume, s.volume) << s.name;
    // The second start's music is the latest play on the device.
    EXPECT_GT(device->plays().back().volume, 0.0f);  // the music starts audible
}

}  // namespace
}  // namespace game::test
