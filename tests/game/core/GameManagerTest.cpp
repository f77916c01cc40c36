/*
 * Drives GameManager and the money panel through a simulated world and checks purchases, restored
 * save data and what the panel displays. The first fixture builds a manager with three upgrade
 * tables and two hidden buildings, the second wires a controller and a panel to the same kind of
 * manager. Saved values are put into the store before the first Step, because that Step is where
 * they are read. After it the tests act on the manager directly and compare its fields, the panel
 * and the store. Loading brings bad values into range and logs a warning for each, and the tests
 * count those warnings.
 */
#include <cstdint>
#include <limits>

#include "engine/EngineTestSupport.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/GameTestSupport.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/UIController.h"

namespace game::test {
namespace {

// rfind with start position 0 can match only at the beginning, so a warning that merely contains
// the tag further in is not counted. Other warnings are dropped, which lets the callers compare
// exact counts.
std::vector<std::string> LoadWarnings(const eng::test::LogCapture& log) {
    std::vector<std::string> found;
    for (const auto& w : log.warnings)
        if (w.rfind("[LOAD]", 0) == 0) found.push_back(w);
    return found;
}

// Records whether the buildings were still hidden in its own first frame.
class FirstFrameProbe : public eng::Behaviour<FirstFrameProbe> {
public:
    // An empty reference leaves hiddenAtStart false, so a probe that was not wired up fails the
    // test instead of passing by accident.
    eng::Ref<eng::Object> watched;
    bool hiddenAtStart = false;
    void OnStart() override { hiddenAtStart = watched && !watched->activeSelf(); }
};

class GameManagerTest : public GameTest {
protected:
    void Build() { Build(world); }
    // The raw pointers below are overwritten by each call and refer to the world passed in last,
    // so they must not be used once that world is gone.
    void Build(eng::World& into) {
        into.BuildScene([&](eng::World& w) {
            auto& o = w.CreateObject("GameManager");
            gm = &o.AddComponent<GameManager>();
            gm->movementManager.playerMoveSpeed = 5.0f;
            // Index -1 means that no level is bought, and level i uses entry i of the last list.
            // The tables differ in length, three levels for Speed and two for the others, so the
            // highest valid index is 2 or 1.
            gm->upgradeStats = {
                {{}, {}, "Speed", -1, {10, 20, 30}, {1.0f, 1.5f, 2.0f}},
                {{}, {}, "Scan", -1, {10, 20}, {2.5f, 2.0f}},
                {{}, {}, "Income", -1, {10, 20}, {25.0f, 37.9f}},
            };
            donut = &w.CreateObject("DonutShop");
            donut->SetActive(false);
            exchange = &w.CreateObject("Exchange");
            exchange->SetActive(false);
            gm->donutBuilding = eng::Ref<eng::Object>(*donut);
            gm->exchangeBuilding = eng::Ref<eng::Object>(*exchange);
            // Created after the manager, so its first frame shows whether the buildings stay
            // hidden until later objects have started too.
            probe = &w.CreateObject("late").AddComponent<FirstFrameProbe>();
            probe->watched = eng::Ref<eng::Object>(*donut);
        });
    }
    GameManager* gm = nullptr;
    eng::Object* donut = nullptr;
    eng::Object* exchange = nullptr;
    FirstFrameProbe* probe = nullptr;
};

TEST_F(GameManagerTest, UpgradesApplyTheirNextLevelAndSaveIt) {
    Build();
    world.Step();
    gm->Buy(UpgradeKind::WalkingSpeed);
    // Speed values are added to the current speed: 5.0 + 1.0 = 6.0, then 6.0 + 1.5 = 7.5. The
    // saved index is zero-based, so the first purchase stores 0. The fallback -9 is no valid
    // index, so a key that was not written fails the check.
    EXPECT_FLOAT_EQ(gm->movementManager.playerMoveSpeed, 6.0f);
    EXPECT_EQ(store->GetInt("SpeedupgradeIndex", -9), 0);
    gm->Buy(UpgradeKind::WalkingSpeed);
    EXPECT_FLOAT_EQ(gm->movementManager.playerMoveSpeed, 7.5f);
    EXPECT_EQ(store->GetInt("SpeedupgradeIndex", -9), 1);

    gm->Buy(UpgradeKind::ScanTime);
    // Unlike speed, the scan time is replaced by the table's value: the first level gives 2.5
    // itself.
    EXPECT_FLOAT_EQ(gm->scanTime, 2.5f);
    EXPECT_EQ(store->GetInt("ScanupgradeIndex", -9), 0);

    gm->Buy(UpgradeKind::Income);
    gm->Buy(UpgradeKind::Income);
    EXPECT_EQ(gm->incomeValue, 37);  // 37.9 truncated
    EXPECT_EQ(store->GetInt("IncomeupgradeIndex", -9), 1);
    // The Income table has two values, so index 1 is its last and a third purchase has nothing to
    // move to.
    gm->Buy(UpgradeKind::Income);  // no such level: nothing changes
    EXPECT_EQ(gm->incomeValue, 37);
    EXPECT_EQ(gm->upgradeStats[2].upgradeIndex, 1);
}

TEST_F(GameManagerTest, SavedLevelsAreRestoredAtStart) {
    store->SetInt("ScanupgradeIndex", 1);
    Build();
    world.Step();
    // Nothing was saved for Speed, so it keeps the -1 from the scene while Scan takes its saved 1.
    EXPECT_EQ(gm->upgradeStats[0].upgradeIndex, -1);
    EXPECT_EQ(gm->upgradeStats[1].upgradeIndex, 1);
}

TEST_F(GameManagerTest, SavedLevelsOutsideTheRecordAreBroughtWithinItAndLogged) {
    eng::test::LogCapture log;
    // One value below the range, one above it and one inside it. The lowest 32-bit integer becomes
    // -1, 99 becomes 1 because Scan has two levels, and 0 stays, so exactly two warnings are
    // expected.
    store->SetInt("SpeedupgradeIndex", std::numeric_limits<std::int32_t>::min());
    store->SetInt("ScanupgradeIndex", 99);
    store->SetInt("IncomeupgradeIndex", 0);
    Build();
    world.Step();
    EXPECT_EQ(gm->upgradeStats[0].upgradeIndex, -1);  // nothing bought
    EXPECT_EQ(gm->upgradeStats[1].upgradeIndex, 1);   // the last level
    EXPECT_EQ(gm->upgradeStats[2].upgradeIndex, 0);
    const auto clamped = LoadWarnings(log);
    ASSERT_EQ(clamped.size(), 2u);
    // Warnings come in the order of the upgrade list, so the first one names the Speed key.
    EXPECT_NE(clamped[0].find("SpeedupgradeIndex"), std::string::npos) << clamped[0];
    gm->Buy(UpgradeKind::WalkingSpeed);  // buying works from there
    EXPECT_EQ(store->GetInt("SpeedupgradeIndex", -9), 0);
}

TEST_F(GameManagerTest, TheDelayedStartShowsSavedBuildingsAfterEveryFirstFrame) {
    struct Case {
        bool donutSaved, exchangeSaved;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        // The store outlives the worlds of this loop, so keys of the previous case have to be
        // removed before the next one is set up.
        store->DeleteAll();
        if (c.donutSaved) store->SetInt("ReachedDonut", 1);
        if (c.exchangeSaved) store->SetInt("ExchangeBuilding", 1);
        // A new world for each case gives a first frame each time. It ends with the loop body, so
        // the checks that use the fixture's pointers must stay inside.
        eng::World fresh;
        Build(fresh);
        fresh.Step();
        // Holds for saved buildings as well: they are still inactive when the probe starts, yet
        // active by the time the same Step returns.
        EXPECT_TRUE(probe->hiddenAtStart);
        EXPECT_EQ(donut->activeSelf(), c.donutSaved);
        EXPECT_EQ(exchange->activeSelf(), c.exchangeSaved);
    }
}

class MoneyPanelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Objects are nested as UI, then panel, then box, then count text, and the references
        // between them are filled in before the first Step, when the components start.
        world.BuildScene([&](eng::World& w) {
            gm = &w.CreateObject("GameManager").AddComponent<GameManager>();
            gm->resourcesManager.moneyCount = 50;
            gm->resourcesManager.resourcesList = {{"Wood", 0, 2}};
            w.CreateObject("GameController").AddComponent<GameController>();
            auto& ui = w.CreateObject("UI").AddComponent<UIController>();
            auto& panelObject = w.CreateObject("InGamePanel", &ui.gameObject());
            auto& panel = panelObject.AddComponent<InGamePanel>();
            ui.inGamePanel = eng::Ref<InGamePanel>(panel);
            // Builds one box under the panel with its count text on a child object, and returns
            // the reference that the panel stores.
            auto makeBox = [&](const char* name) {
                auto& boxObject = w.CreateObject(name, &panelObject);
                auto& box = boxObject.AddComponent<MaterialHudBox>();
                box.countTxt =
                    eng::Ref<eng::Text>(w.CreateObject("count", &boxObject).AddComponent<eng::Text>());
                return eng::Ref<MaterialHudBox>(box);
            };
            panel.money_MaterialHudBox = makeBox("Money");
            // Box 0 belongs to entry 0 of resourcesList, so both lists have to keep the same
            // order.
            panel.resource_MaterialHudBoxList = {makeBox("WoodBox")};
            money = panel.money_MaterialHudBox->countTxt.get();
            woodBox = &panel.resource_MaterialHudBoxList[0]->gameObject();
        });
    }
    ResourcesManager& rm() { return gm->resourcesManager; }
    GameManager* gm = nullptr;
    eng::Text* money = nullptr;
    eng::Object* woodBox = nullptr;
};

TEST_F(MoneyPanelTest, StartingMoneyIsShownAndNotWrittenBackUntilItChanges) {
    world.Step();
    EXPECT_EQ(money->text, "50");
    // Showing the starting amount does not save it, so the key appears only with the first change.
    EXPECT_FALSE(store->HasKey("moneyCount"));
    // 50 - 70 = -20. A change may take the money below zero, and the negative amount is both shown
    // and saved; only loading replaces it with zero.
    rm().UpdateMoneyCount(-70);
    EXPECT_EQ(money->text, "-20");
    EXPECT_EQ(store->GetInt("moneyCount", 0), -20);
}

TEST_F(MoneyPanelTest, SavedCountsAreRestoredAtTheControllersFirstFrame) {
    store->SetInt("moneyCount", 999);
    store->SetInt("Wood", 4);
    world.Step();
    // The saved 999 replaces the 50 set up in the scene, and a non-zero Wood count is enough to
    // make its box visible.
    EXPECT_EQ(rm().moneyCount, 999);
    EXPECT_EQ(money->text, "999");
    EXPECT_EQ(rm().resourcesList[0].resourceCount, 4);
    EXPECT_TRUE(woodBox->activeSelf());
}

TEST_F(MoneyPanelTest, NegativeSavedCountsStartAtZeroWithAWarning) {
    eng::test::LogCapture log;
    store->SetInt("moneyCount", std::numeric_limits<std::int32_t>::min());
    store->SetInt("Wood", -3);
    world.Step();
    EXPECT_EQ(rm().moneyCount, 0);
    EXPECT_EQ(money->text, "0");
    EXPECT_EQ(rm().resourcesList[0].resourceCount, 0);
    const auto clamped = LoadWarnings(log);
    // One warning for each bad key, money first. The message quotes the value as it was stored,
    // not the zero that replaces it.
    ASSERT_EQ(clamped.size(), 2u);
    EXPECT_NE(clamped[0].find("\"moneyCount\" holds -2147483648"), std::string::npos) << clamped[0];
}

TEST_F(MoneyPanelTest, TheLabelPunchesOnceForRapidChanges) {
    world.Step();
    world.Step();
    StepFrames(world, 30);  // let the start-up punch settle
    // A tween left over from start-up would spoil the count at the end, so the test stops here if
    // one is still running.
    ASSERT_FALSE(eng::Tween::IsTweening(money->transform()));
    rm().UpdateMoneyCount(1);
    world.Step();
    rm().UpdateMoneyCount(1);
    rm().UpdateMoneyCount(1);
    EXPECT_EQ(money->text, "53");
    // Kill returns how many tweens it ended. Three changes, two of them in the same frame, raise
    // 50 to 53 but leave one tween on the label, so punches do not pile up.
    EXPECT_EQ(eng::Tween::Kill(money->transform()), 1);
}

TEST_F(MoneyPanelTest, AResourceBoxHidesAtZeroAndComesBack) {
    world.Step();
    EXPECT_FALSE(woodBox->activeSelf());
    // The first argument is the change and the second the index in resourcesList: 0 + 2 shows the
    // box, 2 - 2 hides it again.
    rm().UpdateResourceCount(2, 0);
    EXPECT_TRUE(woodBox->activeSelf());
    rm().UpdateResourceCount(-2, 0);
    EXPECT_FALSE(woodBox->activeSelf());
    // The fallback -1 tells a stored zero from a missing key: reaching zero is saved, not erased.
    EXPECT_EQ(store->GetInt("Wood", -1), 0);
}

}  // namespace
}  // namespace game::test
