// The showcase scenes as the program builds them, reached by name and played headless.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/GameTestSupport.h"
#include "game/analytics/TandrelEventsManager.h"
#include "game/core/GameManager.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"
#include "game/customs/Scanner.h"
#include "game/customs/ScannerAnimations.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/CPI1_Trigger.h"
#include "game/tutorial/CPI2_CAR.h"
#include "game/tutorial/CPI2_HUD.h"
#include "game/tutorial/CPI3_Trigger.h"
#include "game/tutorial/LCPI_Effect.h"
#include "scenes/GameScene.h"

namespace game::test {
namespace {

// Plays the "CPI 1" and "CPI 2" scenes frame by frame with no window, and compares the car and
// station settings of "Game" with theirs. Load registers the scenes in the fixture's world,
// switches to one by name and steps once, so it has to come before anything that reads
// PlayerController::instance or looks up objects. The tests then put the player on a pad or just
// let time pass, and read the resulting state. The two tests that go through several scenes build
// a separate world for each instead.
class ShowcaseScenesTest : public GameTest {
protected:
    void Load(const std::string& name) {
        scenes::RegisterScenes(world);
        world.LoadSceneNow(world.SceneIndex(name));
        world.Step();
    }
    // Time is counted in frames of 1/60 s, so 1.3 s is 78 steps. Rounding keeps a product that
    // lands a hair under a whole number from losing a frame.
    void StepSeconds(double seconds) { StepFrames(world, static_cast<int>(std::lround(seconds * 60.0))); }
    // The condition is checked before each step and once more on return, so a change made by the
    // last step still counts. It can be called again after it has come true, so it must give the
    // same answer twice. A limit of 30 s allows at most 1800 steps.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0 && !done(); --i) world.Step();
        return done();
    }
    void PutPlayer(eng::Vec3 at) {
        // Only x and z come from the target; the player keeps its own height, whatever the height
        // of the pad.
        at.y = PlayerController::instance->transform().position().y;
        PlayerController::instance->transform().SetPosition(at);
    }
    eng::Object& Find(const std::string& name) const {
        eng::Object* o = world.FindObject(name);
        if (!o) ADD_FAILURE() << name;
        return *o;
    }
};

TEST_F(ShowcaseScenesTest, EachShowcaseIsReachedByNameAndRunsWithTheAnalyticsManagerTheLaneReportsTo) {
    for (const char* name : {"CPI 1", "CPI 2"}) {
        SCOPED_TRACE(name);
        eng::World w;
        scenes::RegisterScenes(w);
        const int index = w.SceneIndex(name);
        // Both showcases come after at least two other scenes in the registered order; a smaller
        // index ends the test before it is used for loading.
        ASSERT_GE(index, 2);
        w.LoadSceneNow(index);
        EXPECT_EQ(w.activeSceneName(), name);
        EXPECT_TRUE(TandrelEventsManager::instance);
        StepFrames(w, 120);
        EXPECT_NE(w.FindObjectOfType<Customs>(), nullptr);
    }
}

// Each scene tells its lane's cars which showcase they play; the scanner repair grows its station in after
// one second, the game scene after five.
TEST_F(ShowcaseScenesTest, EachSceneSetsItsCarsShowcaseAndTheRepairSceneGrowsItsStationSooner) {
    struct Case {
        const char* scene;
        CarShowcase showcase;
        float stationDelay;
    };
    for (const Case& c :
         {Case{"Game", CarShowcase::None, 5.0f}, Case{"CPI 1", CarShowcase::ScannerRepair, 1.0f},
          Case{"CPI 2", CarShowcase::RollingCar, 5.0f}}) {
        SCOPED_TRACE(c.scene);
        eng::World w;
        scenes::RegisterScenes(w);
        w.LoadSceneNow(w.SceneIndex(c.scene));
        ASSERT_TRUE(GameManager::instance && GameManager::instance->carPrefab);
        // Read from the prefab, so no car has to have been spawned; this test loads its scenes
        // without stepping them.
        EXPECT_EQ(GameManager::instance->carPrefab->GetComponent<Car>()->showcase, c.showcase);
        const Customs* lane = w.FindObjectOfType<Customs>();
        ASSERT_TRUE(lane && lane->scanner);
        const auto* station = lane->scanner->gameObject().GetComponentInChildren<ScannerAnimations>();
        ASSERT_NE(station, nullptr);
        EXPECT_FLOAT_EQ(station->delay, c.stationDelay);
    }
}

TEST_F(ShowcaseScenesTest, TheRepairPadSwapsTheBrokenScannerForTheWorkingOneEvenWhenThePlayerStepsOff) {
    Load("CPI 1");
    auto* repair = world.FindObjectOfType<CPI1_Trigger>();
    ASSERT_NE(repair, nullptr);
    Customs& lane = *world.FindObjectOfType<Customs>();
    eng::Object& working = lane.scanner->gameObject();
    EXPECT_FALSE(working.activeSelf());
    EXPECT_TRUE(repair->brokerScanner->activeSelf());

    // Taken before the player is moved, so it is a spot off the pad to go back to.
    const eng::Vec3 away = PlayerController::instance->transform().position();
    PutPlayer(repair->transform().position());
    // Three frames on the pad are enough to set the ring going; the other 78 pass with the player
    // away.
    StepFrames(world, 3);
    PutPlayer(away);  // leaving does not stop the ring
    StepSeconds(1.3);
    EXPECT_TRUE(working.activeSelf());
    EXPECT_FALSE(repair->brokerScanner->activeSelf());
    EXPECT_FALSE(repair->gameObject().activeSelf());

    // The repaired scanner takes the car waiting in front of it.
    EXPECT_TRUE(StepUntil([&] { return lane.scanner->CurrentCar() != nullptr; }, 30));
}

TEST_F(ShowcaseScenesTest, TheBridgePadShowsTheBridgeAndLetsFiveCarsQueue) {
    Load("CPI 1");
    auto* build = world.FindObjectOfType<CPI3_Trigger>();
    ASSERT_NE(build, nullptr);
    EXPECT_FALSE(build->Bridge->activeSelf());
    // The limit starts below five, so the five found afterwards is the pad's doing.
    EXPECT_LT(build->customs->maxCar, 5);
    PutPlayer(build->transform().position());
    StepSeconds(1.3);
    EXPECT_TRUE(build->Bridge->activeSelf());
    EXPECT_EQ(build->customs->maxCar, 5);
    EXPECT_FALSE(build->gameObject().activeSelf());
    // The bridge is already active at 1.3 s, but its scale is checked only at 2.1 s, when it must
    // have settled at full size.
    StepSeconds(0.8);
    EXPECT_NEAR(build->Bridge->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(ShowcaseScenesTest, TheCarRollsInWhileTheBubbleAsksTwiceThenTheClosingPanelAppears) {
    Load("CPI 2");
    auto* car = world.FindObjectOfType<CPI2_CAR>();
    auto* hud = world.FindObjectOfType<CPI2_HUD>();
    ASSERT_TRUE(car && hud);
    ASSERT_TRUE(car->child);
    // A copy, because the image's sprite is replaced when the second pass begins.
    const std::string firstSprite = hud->GetComponent<eng::Image>()->sprite;
    // The car starts more than one unit from its parent's origin, so the zero offset checked later
    // shows that it has rolled in.
    EXPECT_GT(glm::length(car->child->localPosition()), 1.0f);

    // First pass: 1 s wait, two pops, 2.6 s with the animator on, the yes mark, 2 s, the parent shrinks.
    StepSeconds(3.2);
    EXPECT_NEAR(glm::length(car->child->localPosition()), 0, 1e-4f);
    // Waits are written as differences between moments counted from the end of Load: this one goes
    // from 3.2 s to 5.5 s.
    StepSeconds(5.5 - 3.2);
    EXPECT_TRUE(hud->yes->activeSelf());
    EXPECT_FALSE(hud->no->activeSelf());
    EXPECT_EQ(hud->GetComponent<eng::Image>()->sprite, firstSprite);
    // The moment the first pass gives way to the second, on the same clock.
    const double secondPass = 7.7;
    // Lands at 7.8 s, just 0.1 s into the second pass, when the sprite has changed and the yes
    // mark is hidden again.
    StepSeconds(secondPass + 0.1 - 5.5);
    EXPECT_EQ(hud->GetComponent<eng::Image>()->sprite, hud->secondSprite);
    EXPECT_FALSE(hud->yes->activeSelf());

    // Second pass, ending in the no mark, the queued cars and, 14.4 s after it began, the closing panel.
    StepSeconds(5.5);
    EXPECT_TRUE(hud->no->activeSelf());
    StepSeconds(2.5);
    EXPECT_TRUE(hud->cars->activeSelf());
    EXPECT_FALSE(hud->adPanel->activeSelf());
    // The steps so far add up to 15.8 s and the panel is due at 7.7 + 14.4 = 22.1 s. This waits 6
    // s, to 21.8 s, and the next 0.5 s reaches 22.3 s, so the panel has to appear between the two.
    StepSeconds(secondPass + 14.4 - 0.3 - 15.8);
    EXPECT_FALSE(hud->adPanel->activeSelf());
    StepSeconds(0.5);
    EXPECT_TRUE(hud->adPanel->activeSelf());
    // Longer than two whole passes, so a third one would have put the first sprite back or begun
    // another change.
    StepSeconds(30);
    EXPECT_EQ(hud->GetComponent<eng::Image>()->sprite, hud->secondSprite);  // no third pass
}

TEST_F(ShowcaseScenesTest, TheCallToActionPulsesWithoutEndAndTheCountdownHidesItsListWhenItEnds) {
    Load("CPI 1");
    LCPI_Effect* pulse = nullptr;
    LCPI_Effect* countdown = nullptr;
    // The button flag tells the two effects apart: the one that has it is the pulse, the other the
    // countdown.
    for (LCPI_Effect* e : world.FindObjectsOfType<LCPI_Effect>()) (e->button ? pulse : countdown) = e;
    ASSERT_TRUE(pulse && countdown);
    EXPECT_TRUE(eng::Tween::IsTweening(pulse->transform()));
    StepSeconds(6.2);
    // Checked a second time after 6.2 s, since a single look could not tell an endless pulse from
    // one that runs once.
    EXPECT_TRUE(eng::Tween::IsTweening(pulse->transform()));
    EXPECT_FLOAT_EQ(countdown->sliderC->value, 0);
    for (const auto& o : countdown->list) EXPECT_FALSE(o->activeSelf());

    // With both flags only the button pulses.
    eng::Object& both = world.CreateObject("Both", &pulse->gameObject());
    auto& bar = both.AddComponent<eng::Slider>();
    auto& effect = both.AddComponent<LCPI_Effect>();
    // Both flags are set before the world steps again, so the effect's first frame already sees
    // them together.
    effect.button = effect.slider = true;
    world.Step();
    StepSeconds(1);
    EXPECT_TRUE(eng::Tween::IsTweening(both.transform()));
    // The countdown above emptied its bar within 6.2 s; here the bar is still full after a second,
    // so no countdown is running on it.
    EXPECT_FLOAT_EQ(bar.value, 1);
}

}  // namespace
}  // namespace game::test
