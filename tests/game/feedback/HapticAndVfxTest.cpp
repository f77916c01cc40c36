/*
 * Checks two managers that find a record by name: HapticManager, which passes a length to the
 * vibration device, and VFX_Manager, which copies an effect template into the scene. Both are
 * plain members of their fixtures, so no game manager is needed. A recording device and a log
 * capture show what came of each call. In both managers names are case-sensitive, the first of two
 * equal names wins, and an unknown name gives a warning and nothing else.
 */
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameTestSupport.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/VFX_Manager.h"

namespace game::test {
namespace {

// Keeps the requested lengths in call order instead of vibrating.
class RecordingVibration : public eng::VibrationDevice {
public:
    std::vector<int> lengths;
    void Vibrate(int milliseconds) override { lengths.push_back(milliseconds); }
};

class HapticManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        vibration = std::make_shared<RecordingVibration>();
        eng::VibrationDevice::SetCurrent(vibration);
        // The second "MoneyPickUp" is there to lose: a lookup that took the last match would
        // vibrate for 999 and not 40.
        haptics.haptics = {{"MoneyPickUp", 40}, {"MoneyBoom", 80}, {"MoneyPickUp", 999}};
    }
    void TearDown() override {
        // The device is global, so it is taken out again before the next test.
        eng::VibrationDevice::SetCurrent(nullptr);
        GameTest::TearDown();
    }
    std::shared_ptr<RecordingVibration> vibration;
    HapticManager haptics;
};

TEST_F(HapticManagerTest, NamesMatchExactlyAndTheFirstRecordWins) {
    struct Case {
        const char* name;
        std::vector<int> vibrations;
        std::vector<std::string> warnings;
    };
    // The empty name is looked up like any other, which leaves two spaces in its warning where the
    // name would stand.
    const Case cases[] = {
        {"MoneyPickUp", {40}, {}},
        {"MoneyBoom", {80}, {}},
        {"moneypickup", {}, {"Haptic moneypickup not found!"}},
        {"", {}, {"Haptic  not found!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The device is shared by all cases, so the previous case's length has to go.
        vibration->lengths.clear();
        LogCapture log;
        haptics.PlayHaptic(c.name);
        EXPECT_EQ(vibration->lengths, c.vibrations);
        EXPECT_EQ(log.warnings, c.warnings);
    }
}

TEST_F(HapticManagerTest, DisabledHapticsAreSilentAndTheSwitchFlips) {
    LogCapture log;
    haptics.DisableVibration();
    haptics.PlayHaptic("MoneyPickUp");
    // The switch is tested before the name is looked up, so even a wrong name stays quiet.
    haptics.PlayHaptic("unknown");  // not even a warning
    EXPECT_TRUE(vibration->lengths.empty());
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(store->entries().empty());  // the switch lasts for the run only

    haptics.DisableVibration();  // a second call enables again
    EXPECT_TRUE(haptics.hapticsEnabled);
    haptics.PlayHaptic("MoneyPickUp");
    EXPECT_EQ(vibration->lengths, std::vector<int>{40});
}

class VfxManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world.BuildScene([&](eng::World& w) {
            auto& puff = w.CreateObject("PuffTemplate", &w.templates());
            auto& p = puff.AddComponent<eng::ParticleSystem>();
            // One burst and no steady flow: emission lasts 0.1 s and a particle 0.3 s, so the
            // effect is over after about 0.4 s and then destroys itself.
            p.burstCount = 8;
            p.rate = 0;
            p.duration = 0.1f;
            p.lifetime = 0.3f;
            p.destroyWhenDone = true;
            auto& other = w.CreateObject("OtherTemplate", &w.templates());
            // Holds a second "puff" with another template, to show which one is taken, and a
            // record without a template for the separate warning.
            vfx.VFX_Effects = {
                {"puff", eng::Ref<eng::Object>(puff)}, {"empty", {}}, {"puff", eng::Ref<eng::Object>(other)}};
        });
        world.Step();
    }
    VFX_Manager vfx;
};

TEST_F(VfxManagerTest, SpawnsACopyOfTheFirstMatchAtTheTopOfTheScene) {
    eng::Object* made = vfx.SpawnVfx("puff", {1, 2, 3}, {0, 90, 0});
    ASSERT_NE(made, nullptr);
    // The copy keeps its template's name, which proves that the first "puff" record was used.
    EXPECT_EQ(made->name(), "PuffTemplate");
    EXPECT_EQ(made->parentObject(), nullptr);
    EXPECT_TRUE(made->activeInTree());
    EXPECT_NEAR(glm::distance(made->transform().position(), eng::Vec3(1, 2, 3)), 0.0f, 1e-5f);
    // A yaw of 90 degrees turns forward from +z to +x.
    EXPECT_NEAR(glm::distance(made->transform().forward(), eng::Vec3(1, 0, 0)), 0.0f, 1e-5f);

    eng::Object* plain = vfx.SpawnVfx("puff", {0, 0, 5});
    ASSERT_NE(plain, nullptr);
    EXPECT_NEAR(glm::distance(plain->transform().forward(), eng::Vec3(0, 0, 1)), 0.0f, 1e-5f);

    // The effect plays once and removes itself.
    const eng::Ref<eng::Object> first(made);
    StepFrames(world, 60);
    EXPECT_FALSE(first);
}

TEST_F(VfxManagerTest, MissingNamesAndTemplatesWarnAndReturnNothing) {
    struct Case {
        const char* name;
        const char* warning;
    };
    const Case cases[] = {
        {"Puff", "Vfx Puff Not Found!"},
        {"nothing", "Vfx nothing Not Found!"},
        {"empty", "Fvx not attached on empty"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const std::size_t before = world.objectCount();
        EXPECT_EQ(vfx.SpawnVfx(c.name, {0, 0, 0}), nullptr);
        // Called without and with a rotation, so each case expects its warning twice.
        EXPECT_EQ(vfx.SpawnVfx(c.name, {0, 0, 0}, {0, 90, 0}), nullptr);
        EXPECT_EQ(world.objectCount(), before);
        EXPECT_EQ(log.warnings, (std::vector<std::string>{c.warning, c.warning})) << c.name;
    }
}

}  // namespace
}  // namespace game::test
