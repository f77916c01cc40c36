/*
 * Loads the real game scene and checks its feedback side: haptics, effects and sounds, the
 * settings and pause controls, and the developer aids. Most tests start from a scene already
 * loaded by the fixture, press buttons by their path under the canvas, then read the managers on
 * GameManager::instance or the panel itself. Screen positions and hit tests confirm that a real
 * touch would reach those buttons. Anything looked up belongs to the loaded scene, so it has to be
 * found again after a reload.
 */
#include <algorithm>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRect.h"
#include "game/GameTestSupport.h"
#include "game/core/GameManager.h"
#include "game/diagnostics/BuildDebugger.h"
#include "game/diagnostics/FPSCounter.h"
#include "game/feedback/SettingsPanel.h"
#include "scenes/GameScene.h"

namespace scenes {
namespace {

using game::test::GameTest;

class FeedbackBuilderTest : public GameTest {
protected:
    // The order is fixed: scenes must be registered before one can be loaded by index, and the
    // step lets the new scene's objects start.
    void SetUp() override {
        GameTest::SetUp();
        RegisterScenes(world);
        world.LoadSceneNow(kGameSceneIndex);
        world.Step();
    }
    // Looks the panel up on each call, because a reload replaces it and an old reference would
    // dangle.
    game::SettingsPanel& Settings() {
        return *world.FindObject("Settings")->GetComponent<game::SettingsPanel>();
    }
    // Invokes the click directly, without a hit test, so it works even on a button that something
    // covers; tests that care about reach check it separately. A failed ASSERT here leaves only
    // this helper, not the calling test.
    void Press(const std::string& path) {
        eng::Object* o = world.FindObject("Canvas")->Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<eng::Button>()->onClick.Invoke();
    }
};

TEST_F(FeedbackBuilderTest, EveryRequestedNameHasItsFeedback) {
    game::GameManager& gm = *game::GameManager::instance;
    for (const char* name : {"MoneyPickUp", "MoneyBoom"}) {
        // Requires power above 0, since an entry with the right name but no power could not be
        // felt.
        const auto& table = gm.hapticManager.haptics;
        EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const auto& h) {
            return h.name == name && h.power > 0;
        })) << name;
    }
    for (const char* name : {"moneyBoom", "moneyThrow", "donut", "donutPop", "changePuff", "upgrade",
                             "exchange", "roadDust", "puff", "scannerPuff"}) {
        SCOPED_TRACE(name);
        // Made anew for each name and before the spawn, so a warning is reported against the
        // effect that caused it.
        game::test::LogCapture log;
        eng::Object* effect = gm.VFX_Manager.SpawnVfx(name, {0, 1, 0});
        ASSERT_NE(effect, nullptr);
        auto* particles = effect->GetComponent<eng::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_TRUE(particles->isPlaying());
        // The reference turns false when the effect is destroyed, where the raw pointer would
        // dangle. The loop allows 180 steps, three seconds, for that.
        const eng::Ref<eng::Object> made(effect);
        for (int i = 0; i < 180 && made; ++i) world.Step();
        EXPECT_FALSE(made);  // played once and removed itself
        EXPECT_TRUE(log.warnings.empty());
    }
    const auto* music = gm.audioManager.Find("theme");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    for (const char* clip : {"pop", "coin", "cash", "whoosh", "click", "scan", "beep_yes", "beep_no", "smash",
                             "cheer", "step"}) {
        const auto* sound = gm.audioManager.Find(clip);
        ASSERT_NE(sound, nullptr) << clip;
        // Each sound is requested by the same name as its clip, so a mismatch would play the wrong
        // one.
        EXPECT_EQ(sound->clip, clip);
    }
}

TEST_F(FeedbackBuilderTest, TheGearOpensTogglesThatShowAndKeepTheSettings) {
    game::SettingsPanel& settings = Settings();
    EXPECT_FALSE(settings.isOpen());
    const eng::Vec2 gear = world.FindObject("Canvas")
                               ->Find("InGamePanel/Settings/SettingsButton")
                               ->GetComponent<eng::UiRect>()
                               ->WorldRect()
                               .center();
    // Screen y grows downward, so a small y is near the top.
    EXPECT_GT(gear.x, world.screenSize.x * 0.75f);  // top right
    EXPECT_LT(gear.y, world.screenSize.y * 0.15f);
    // Compares the button under the gear's centre with the gear's own, which fails if another
    // element lies over it.
    EXPECT_EQ(
        world.GetSystem<eng::UiInput>().HitTest(gear).button,
        world.FindObject("Canvas")->Find("InGamePanel/Settings/SettingsButton")->GetComponent<eng::Button>());

    Press("InGamePanel/Settings/SettingsButton");
    ASSERT_TRUE(settings.isOpen());
    EXPECT_EQ(settings.musicIcon->sprite, "speaker");
    Press("InGamePanel/Settings/SettingsPanel/MusicToggle");
    // Sounds are left on deliberately: the checks below then show that each toggle changes only
    // its own setting.
    Press("InGamePanel/Settings/SettingsPanel/VibrationToggle");
    EXPECT_EQ(settings.musicIcon->sprite, "speaker_off");
    EXPECT_EQ(settings.soundsIcon->sprite, "speaker");
    EXPECT_EQ(settings.vibrationPlate->color, settings.offColor);
    EXPECT_TRUE(game::GameManager::instance->audioManager.MusicMuted);
    EXPECT_FALSE(game::GameManager::instance->hapticManager.hapticsEnabled);

    world.LoadScene(kGameSceneIndex);  // the settings are not saved: the scene starts with everything on
    world.Step();
    world.Step();
    // The earlier `settings` reference belongs to the scene just replaced and must not be used
    // from here on.
    game::SettingsPanel& again = Settings();
    EXPECT_EQ(again.musicIcon->sprite, "speaker");
    EXPECT_EQ(again.soundsPlate->color, again.onColor);
    EXPECT_EQ(again.vibrationPlate->color, again.onColor);
    EXPECT_FALSE(game::GameManager::instance->audioManager.MusicMuted);
}

// A touch player pauses with the button left of the gear and resumes from the paused screen; the open
// settings panel holds the game too.
TEST_F(FeedbackBuilderTest, ThePauseButtonAndTheOpenSettingsStopGameTime) {
    eng::Object& canvas = *world.FindObject("Canvas");
    // True only if a touch at the button's centre would land on that button, so it also detects a
    // screen lying on top.
    const auto hit = [&](const std::string& path) {
        const eng::Vec2 at = canvas.Find(path)->GetComponent<eng::UiRect>()->WorldRect().center();
        return world.GetSystem<eng::UiInput>().HitTest(at).button ==
               canvas.Find(path)->GetComponent<eng::Button>();
    };
    // Returns how much game time passes over the given number of seconds' worth of steps. Half a
    // second is 30 steps: about 0.5 when running and 0 when stopped, as steps continue during a
    // pause while time() does not advance.
    const auto runsFor = [&](double seconds) {
        const double before = world.time();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step();
        return world.time() - before;
    };
    EXPECT_TRUE(hit("InGamePanel/Settings/PauseButton"));
    // The tolerance of 0.02 is a little more than one step of 1/60 s, about 0.0167.
    EXPECT_NEAR(runsFor(0.5), 0.5, 0.02);

    Press("InGamePanel/Settings/PauseButton");
    EXPECT_TRUE(canvas.Find("InGamePanel/Settings/PausedScreen")->activeSelf());
    EXPECT_TRUE(hit("InGamePanel/Settings/PausedScreen/ResumeButton"));
    EXPECT_FALSE(hit("InGamePanel/Settings/SettingsButton")) << "the paused screen takes every other touch";
    EXPECT_DOUBLE_EQ(runsFor(1), 0.0);
    Press("InGamePanel/Settings/PausedScreen/ResumeButton");
    EXPECT_FALSE(canvas.Find("InGamePanel/Settings/PausedScreen")->activeSelf());
    EXPECT_NEAR(runsFor(0.5), 0.5, 0.02);

    Press("InGamePanel/Settings/SettingsButton");
    ASSERT_TRUE(Settings().isOpen());
    // Unlike the exact zero for the pause button, this leaves room for about one step of game
    // time.
    EXPECT_NEAR(runsFor(1), 0.0, 0.02);
    // The same button closes the panel again, and time must resume with it.
    Press("InGamePanel/Settings/SettingsButton");
    EXPECT_NEAR(runsFor(0.5), 0.5, 0.02);
}

TEST_F(FeedbackBuilderTest, DeveloperAidsStayOutOfTheWayByDefault) {
    eng::Object* fps = world.FindObject("Canvas")->Find("FPSCounter");
    ASSERT_NE(fps, nullptr);
    EXPECT_FALSE(fps->activeSelf());  // no debug flag
    eng::Object* development = world.FindObject("Development");
    EXPECT_EQ(development, nullptr);  // inactive objects are not found by name
    bool found = false;
    // Walks the roots because a search by name cannot reach an inactive object. This proves the
    // object exists and is merely switched off.
    for (eng::Object* root : world.roots())
        if (root->GetComponent<game::BuildDebugger>()) found = !root->activeSelf();
    EXPECT_TRUE(found);
}

// A separate fixture that does not load the scene in SetUp, so the test can set the flag first.
class FeedbackBuilderDebugFlagTest : public GameTest {};

TEST_F(FeedbackBuilderDebugFlagTest, TheFrameRateShowsWithTheProgramsDebugFlag) {
    game::FPSCounter::debugOverlay = true;
    RegisterScenes(world);
    world.LoadSceneNow(kGameSceneIndex);
    // Forty steps, two thirds of a second, give the counter time to measure and write its text.
    for (int i = 0; i < 40; ++i) world.Step();
    // The flag is static and would leak into later tests, so it is reset before any ASSERT that
    // could end this one early.
    game::FPSCounter::debugOverlay = false;
    eng::Object* fps = world.FindObject("Canvas")->Find("FPSCounter");
    ASSERT_NE(fps, nullptr);
    EXPECT_TRUE(fps->activeSelf());
    // Each step advances a fixed 1/60 s, so the reading is exact whatever the speed of the
    // machine.
    EXPECT_EQ(fps->GetComponent<eng::Text>()->text, "60 FPS");
}

}  // namespace
}  // namespace scenes
