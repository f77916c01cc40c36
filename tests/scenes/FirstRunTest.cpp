// A new player's first run in the game scene as the program builds it, from an empty data folder: led by
// the tutorial alone, from the starting cash to the exchange, with the game closed and started again at
// moments where a restart takes something the step needs, and where it does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/save/PreferenceStore.h"
#include "engine/save/SqlitePreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/economy/Buyer.h"
#include "game/economy/Construction.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialPoint.h"
#include "scenes/FirstRunPlayer.h"
#include "scenes/GameScene.h"
#include "scenes/Progression.h"

namespace game::test {
namespace {

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("checkpoint-first-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        eng::PreferenceStore::SetCurrent(nullptr);
        std::filesystem::remove_all(folder);
    }
    // Starts the program's game scene on the saved state in the folder.
    std::unique_ptr<eng::World> Launch() {
        eng::PreferenceStore::SetCurrent(nullptr);
        eng::PreferenceStore::SetCurrent(
            std::shared_ptr<eng::PreferenceStore>(eng::SqlitePreferenceStore::Open(folder / "saved.db")));
        auto world = std::make_unique<eng::World>();
        world->MakeCurrent();
        world->random().Seed(7);
        scenes::RegisterScenes(*world);
        world->LoadSceneNow(scenes::kGameSceneIndex);
        world->Step();
        return world;
    }
    static int Step() { return TutorialController::ActiveIndex(); }
    // Plays until the tutorial reaches `step`; false when a step took longer than a patient player would.
    static bool PlayUntil(eng::World& world, int step) {
        FirstRunPlayer player(world);
        int last = Step();
        int frames = 0;
        while (Step() < step) {
            player.Frame();
            if (Step() != last) {
                last = Step();
                frames = 0;
            } else if (++frames > 90 * 60) {
                const eng::Vec3 at = player.PlayerPosition();
                const eng::Transform* target = player.Target();
                const eng::Vec3 goal = target ? target->position() : eng::Vec3(0);
                ADD_FAILURE() << "stuck at step " << last << " at (" << at.x << ", " << at.z
                              << "), the arrow at (" << goal.x << ", " << goal.z << ")"
                              << (target ? "" : " (none)") << ", money "
                              << (GameManager::instance ? GameManager::instance->resourcesManager.moneyCount
                                                        : -1)
                              << ", carrying " << PlayerController::instance->HandPileCount();
                return false;
            }
        }
        return true;
    }
    static int Saved() { return eng::PreferenceStore::Current().GetInt("activeTutorialIndex", -1); }

    std::filesystem::path folder;
};

// Closed and started again: the tutorial resumes at the saved step, with its hint and arrow, and the starting
// cash stays taken.
void ExpectResumedAt(eng::World& world, int step) {
    EXPECT_EQ(TutorialController::ActiveIndex(), step);
    ASSERT_TRUE(TutorialController::instance->activeTutorialPoint);
    EXPECT_EQ(TutorialController::instance->activeTutorialPoint->tutorialPointIndex, step);
    EXPECT_TRUE(TutorialController::instance->activeTutorialPoint->tutorialView->activeSelf());
    EXPECT_FALSE(world.FindObject("StartingCash"));
}

// Every construction plate and hiring spot that is open (both take the money in hand) and is not the one
// the active step asks for.
std::vector<eng::Vec3> OtherOpenPlates(eng::World& world) {
    const eng::Transform* asked = FirstRunPlayer(world).Target();
    std::vector<eng::Vec3> plates;
    auto add = [&](const eng::Component& plate) {
        const eng::Vec3 at = plate.transform().position();
        if (plate.gameObject().activeInTree() && (!asked || glm::distance(at, asked->position()) > 0.1f))
            plates.push_back(at);
    };
    for (const Construction* plate : world.FindObjectsOfType<Construction>()) add(*plate);
    for (const Buyer* spot : world.FindObjectsOfType<Buyer>()) add(*spot);
    return plates;
}

// Wanders onto each of those plates and stands there for a while, as a new player with money in hand does.
void WalkOverOtherPlates(eng::World& world) {
    FirstRunPlayer player(world);
    for (const eng::Vec3& plate : OtherOpenPlates(world)) {
        for (int i = 0; i < 60 * 60 && !player.WalkTo(plate); ++i) {
        }
        for (int i = 0; i < 4 * 60; ++i) player.WalkTo(plate);
    }
}

// Walks onto the upgrade station's plate before the tutorial asks for it, and once the station stands buys
// the free walking speed there; false when the player could not.
bool BuyTheFreeSpeedEarly(eng::World& world) {
    FirstRunPlayer player(world);
    eng::Object* site = world.FindObject(scenes::progression::kUpgradeStation.name);
    eng::Object* plate = site ? site->Find("Pad") : nullptr;
    if (!plate || !plate->activeInTree()) return false;
    const eng::Vec3 platePad = plate->transform().position();
    for (int i = 0; i < 60 * 60 && plate->activeInTree(); ++i) player.WalkTo(platePad);
    eng::Object* station = world.FindObject("UpgradeStation");
    if (!station) return false;  // not paid in a minute
    const eng::Vec3 upgradePad = station->Find("UpgradePad")->transform().position();
    for (int i = 0; i < 60 * 60; ++i)
        if (player.WalkTo(upgradePad) && player.TapButton("Speed")) return true;
    return false;
}

TEST_F(FirstRunTest, TheTutorialAloneLeadsANewPlayerFromTheStartingCashToTheFirstUpgrade) {
    auto world = Launch();
    EXPECT_EQ(Step(), 0);
    // Asked for a building, the player first steps on every other plate in sight, and nothing takes the
    // money the building needs. Closed once the scanner is built; right after YES on the first car, which a
    // restart does not bring back, so the game goes back to scanning one; and once the upgrade station is
    // built.
    const struct {
        int step;
        int resumedAt;  // negative: not closed there
    } moments[] = {{1, -1}, {2, 2}, {4, 2}, {10, -1}, {13, -1}, {14, 14}};
    for (const auto& m : moments) {
        SCOPED_TRACE("at step " + std::to_string(m.step));
        ASSERT_TRUE(PlayUntil(*world, m.step));
        if (m.resumedAt < 0) {
            const int money = GameManager::instance->resourcesManager.moneyCount;
            WalkOverOtherPlates(*world);
            EXPECT_EQ(Step(), m.step);
            EXPECT_EQ(GameManager::instance->resourcesManager.moneyCount, money);
            continue;
        }
        EXPECT_EQ(Saved(), m.step);
        world.reset();
        world = Launch();
        ExpectResumedAt(*world, m.resumedAt);
        EXPECT_EQ(Saved(), m.resumedAt);
    }
    ASSERT_TRUE(PlayUntil(*world, TutorialController::kFinishedIndex));
    EXPECT_EQ(Saved(), 15);
    EXPECT_EQ(GameManager::instance->upgradeStats[0].upgradeIndex, 0);  // the first walking-speed level
}

// Built and bought while the tutorial still asks to sell the seized boxes: the steps that ask for the
// station and the speed are done as they come, and the tutorial ends.
TEST_F(FirstRunTest, ANewPlayerWhoBuysTheFreeSpeedBeforeTheTutorialAsksStillFinishesIt) {
    auto world = Launch();
    ASSERT_TRUE(PlayUntil(*world, 11));
    // The fee of a car served on the side while the boxes waited: enough for the station's plate.
    GameManager::instance->resourcesManager.UpdateMoneyCount(scenes::progression::kUpgradeStation.price);
    ASSERT_TRUE(BuyTheFreeSpeedEarly(*world));
    EXPECT_LT(Step(), 13);
    EXPECT_EQ(GameManager::instance->upgradeStats[0].upgradeIndex, 0);
    ASSERT_TRUE(PlayUntil(*world, TutorialController::kFinishedIndex));
    EXPECT_EQ(Saved(), 15);
    EXPECT_EQ(GameManager::instance->upgradeStats[0].upgradeIndex, 0);  // never asked to buy it again
    EXPECT_FALSE(GameManager::instance->pointingHand->activeSelf());
}

}  // namespace
}  // namespace game::test
