/*
 * Buys upgrades through a station's panel and checks money, labels, player stats and the saved
 * level after each purchase. BuildStation makes a scene with three upgrade records, a hidden panel
 * and a button template, then steps it once. A test shows the panel through the station, takes a
 * button by its index and calls its click handler directly. Effects land in the game manager and
 * bought levels in the store, which outlives a world, so a second world built on the same store
 * stands for a restart.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/economy/UpgradeBtn.h"
#include "game/economy/UpgradeBuilding.h"
#include "game/economy/UpgradePanel.h"
#include "game/player/PlayerTestScene.h"

namespace game::test {
namespace {

constexpr eng::Vec4 kDisabled{0.5f, 0.5f, 0.5f, 1};

// panel and station are pointed at the newest scene by every BuildStation call, so a test that
// builds a second world must not expect them to reach the first one.
class UpgradeTest : public PlayerScene {
protected:
    // The three upgrades wired to the manager, a station and a hidden panel whose leave lasts 0.3 s.
    void BuildStation(eng::World& into, int money, const std::function<void(GameManager&)>& records = {}) {
        Build(into, [&](eng::World& w) {
            gm->resourcesManager.moneyCount = money;
            gm->movementManager.playerMoveSpeed = 6;
            // Prices and values run in parallel, one entry per level, and an index of -1 means
            // that nothing is bought yet. The first Speed purchase costs 100, moves the index to 0
            // and applies 1.0. Speed values add to the player's speed, while Scan and Income
            // values replace the current one.
            gm->upgradeStats = {{{}, {}, "Speed", -1, {100, 250, 600}, {1.0f, 1.0f, 1.5f}},
                                {{}, {}, "Scan", -1, {150, 400}, {2.4f, 1.8f}},
                                {{}, {}, "Income", -1, {200, 500}, {25.9f, 32.0f}}};
            gm->WireUpgradeActions();
            // Runs after the wiring so that a case can clear an event; cleared any earlier, it
            // would be wired again.
            if (records) records(*gm);

            auto& canvas = *w.FindObject("Canvas");
            auto& panelObject = w.CreateObject("UpgradePanel", &canvas);
            panelObject.AddComponent<eng::UiRect>().Stretch();
            panel = &panelObject.AddComponent<UpgradePanel>();
            auto& animator = panelObject.AddComponent<eng::Animator>();
            animator.AddParameter("Leave", eng::Animator::Kind::Trigger);
            animator.AddState("Open", 1.0f, true);
            animator.AddState("Leave", 0.3f, false);
            // The leave can start from any state, so hiding does not depend on how far the opening
            // has played.
            animator.AddTransition(eng::Animator::kAnyState, "Leave",
                                   {eng::AnimatorCondition::Trigger("Leave")});
            // The hide event sits at the very end of the leave, so the panel object stays active
            // for the 0.3 s that it plays.
            animator.AddEventNormalized("Leave", 1.0f, UpgradePanel::kHideEvent);
            panel->upgradePanelAnimator = eng::Ref<eng::Animator>(animator);
            panel->upgradeBtnsCollector =
                eng::Ref<eng::Transform>(w.CreateObject("Buttons", &panelObject).transform());

            // Lives under the templates and serves only as the pattern for the panel's buttons.
            auto& button = w.CreateObject("UpgradeButton", &w.templates());
            button.AddComponent<eng::UiRect>();
            auto& btn = button.AddComponent<UpgradeBtn>();
            btn.bgImg = eng::Ref<eng::Image>(button.AddComponent<eng::Image>());
            btn.disableColor = kDisabled;
            // The press animation scales this child and not the button's root; the tests look here
            // for tweens and for the pressed size.
            btn.upgradeBtnTransform = eng::Ref<eng::Transform>(w.CreateObject("Face", &button).transform());
            btn.iconHolder = eng::Ref<eng::Transform>(w.CreateObject("Icon", &button).transform());
            auto text = [&](const char* name) {
                return eng::Ref<eng::Text>(w.CreateObject(name, &button).AddComponent<eng::Text>());
            };
            btn.upgradeStatusTxt = text("Name");
            btn.lvlTxt = text("Level");
            btn.priceTxt = text("Price");
            panel->upgradeBtnPrefab = eng::Ref<eng::Object>(button);
            // Starts hidden, so a test has to go through the station to see it.
            panelObject.SetActive(false);

            station = &w.CreateObject("UpgradeStation").AddComponent<UpgradeBuilding>();
            station->upgradePanel = eng::Ref<UpgradePanel>(*panel);
        });
        into.Step();
    }
    void BuildStation(int money, const std::function<void(GameManager&)>& records = {}) {
        BuildStation(world, money, records);
    }
    // Buttons follow the order of upgradeStats: 0 is Speed, 1 is Scan, 2 is Income. The index is
    // not checked, so show the panel first.
    UpgradeBtn& Button(int i) { return *panel->upgradeBtnsList[static_cast<std::size_t>(i)]; }
    int Money() const { return gm->resourcesManager.moneyCount; }

    UpgradePanel* panel = nullptr;
    UpgradeBuilding* station = nullptr;
};

TEST_F(UpgradeTest, ALevelAtATimeUpToMaxWithItsPriceTakenAndItsEffectApplied) {
    BuildStation(10000);
    station->ShowUpgradePanel();
    ASSERT_EQ(panel->upgradeBtnsList.size(), 3u);
    UpgradeBtn& speed = Button(0);
    EXPECT_EQ(speed.upgradeStatusTxt->text, "Speed");
    EXPECT_EQ(speed.lvlTxt->text, "   Lv.0");
    EXPECT_EQ(speed.priceTxt->text, "100");
    EXPECT_TRUE(speed.interactable);
    // Each row is what the button reads after one more purchase: the level now owned and the price
    // of the next, with MAX once no level is left.
    const std::vector<std::pair<std::string, std::string>> after = {
        {"   Lv.1", "250"}, {"   Lv.2", "600"}, {"   Lv.3", "MAX"}};
    for (const auto& [level, price] : after) {
        speed.OnClickUpgrade();
        EXPECT_EQ(speed.lvlTxt->text, level);
        EXPECT_EQ(speed.priceTxt->text, price);
    }
    EXPECT_FALSE(speed.interactable);
    EXPECT_EQ(speed.bgImg->color, kDisabled);
    // All three Speed levels: 100 + 250 + 600 = 950.
    EXPECT_EQ(Money(), 10000 - 950);
    // The Speed values add up on top of the starting 6: 1 + 1 + 1.5 = 3.5.
    EXPECT_FLOAT_EQ(gm->movementManager.playerMoveSpeed, 6 + 3.5f);
    // Three purchases from -1 end at index 2. The fallback of -5 is no possible level, so a
    // missing key fails here too.
    EXPECT_EQ(store->GetInt("SpeedupgradeIndex", -5), 2);
    speed.OnClickUpgrade();  // at the maximum nothing more is bought
    EXPECT_EQ(Money(), 10000 - 950);

    Button(1).OnClickUpgrade();
    Button(2).OnClickUpgrade();
    EXPECT_FLOAT_EQ(gm->scanTime, 2.4f);
    // 25.9 becomes 25 because the income is a whole number; rounding would give 26.
    EXPECT_EQ(gm->incomeValue, 25) << "truncated";
}

// With 150 in hand Speed (100) and Scan (150, the exact sum) can be bought and Income (200)
// cannot. Buying Scan leaves 0, and that has to disable the other buttons as well as the one
// pressed.
TEST_F(UpgradeTest, ExactMoneyBuysAndThenEveryPricedButtonIsDisabledUntilShownAgain) {
    BuildStation(150);
    station->ShowUpgradePanel();
    EXPECT_TRUE(Button(0).interactable);
    EXPECT_TRUE(Button(1).interactable);
    EXPECT_FALSE(Button(2).interactable) << "200 is more than 150";
    EXPECT_EQ(Button(2).bgImg->color, kDisabled);
    Button(1).OnClickUpgrade();
    EXPECT_EQ(Money(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Button(i).interactable) << i;
    // 500 would pay for any of the next prices (100, 400, 200), yet the buttons keep the state
    // they were given at the last refresh.
    gm->resourcesManager.UpdateMoneyCount(500);
    EXPECT_FALSE(Button(0).interactable) << "decided when set up";

    // Pressing a disabled button does nothing to it.
    StepFrames(world, 20);  // after the buttons' pop-in
    const eng::Vec4 before = Button(0).bgImg->color;
    Button(0).OnPointerDown();
    EXPECT_FALSE(eng::Tween::IsTweening(*Button(0).upgradeBtnTransform));
    EXPECT_FALSE(eng::Tween::IsTweening(Button(0).bgImg.get()));
    EXPECT_EQ(Button(0).bgImg->color, before);
    Button(0).OnClickUpgrade();
    EXPECT_EQ(Money(), 500);

    // Leaving plays the leave, then hides; showing again refreshes the same three buttons.
    station->HideUpgradePanel();
    // Hiding only starts the leave; the object is switched off by the event at its end, which 25
    // frames are enough to reach.
    EXPECT_TRUE(panel->gameObject().activeSelf());
    StepFrames(world, 25);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    station->ShowUpgradePanel();
    // Still three children and not six, so the second showing reuses the buttons.
    EXPECT_EQ(panel->upgradeBtnsCollector->childCount(), 3);
    EXPECT_TRUE(Button(0).interactable);
    StepFrames(world, 20);
    Button(0).OnPointerDown();
    // Gives the press time to finish, since the scale is compared with its final value.
    StepFrames(world, 15);
    EXPECT_FLOAT_EQ(Button(0).upgradeBtnTransform->localScale().x, 0.95f);
}

// A purchase takes money and raises the level only if there is an effect to apply. In the second
// case the level is 1 and the next one has a price (600, within the 1000 held) but its value has
// been cut off; in the third the price is fine but nobody listens to the event.
TEST_F(UpgradeTest, AnUpgradeThatAppliesNothingCostsNothing) {
    struct Case {
        const char* name;
        int values;
        bool wired;
        int levelBefore;
        bool bought;
    };
    for (Case c : {Case{"wired", 3, true, -1, true}, Case{"value missing", 2, true, 1, false},
                   Case{"not wired", 3, false, -1, false}}) {
        SCOPED_TRACE(c.name);
        // The first case saves a level, which the next scene would otherwise load.
        store->DeleteAll();
        eng::World fresh;
        BuildStation(fresh, 1000, [&](GameManager& manager) {
            UpgradeStats& speed = manager.upgradeStats[0];
            speed.values.resize(static_cast<std::size_t>(c.values));
            speed.upgradeIndex = c.levelBefore;
            if (!c.wired) speed.afterBuyUpgradeEvent.Clear();
        });
        station->ShowUpgradePanel();
        ASSERT_TRUE(Button(0).interactable);
        Button(0).OnClickUpgrade();
        // Wired: -1 becomes 0 and 1000 - 100 leaves 900. The other two keep their level and the
        // full 1000.
        EXPECT_EQ(gm->upgradeStats[0].upgradeIndex, c.levelBefore + (c.bought ? 1 : 0));
        EXPECT_EQ(Money(), c.bought ? 900 : 1000);
    }
}

TEST_F(UpgradeTest, LevelsBoughtKeepTheirEffectAfterARestart) {
    BuildStation(10000);
    station->ShowUpgradePanel();
    Button(0).OnClickUpgrade();
    Button(0).OnClickUpgrade();
    Button(1).OnClickUpgrade();
    Button(2).OnClickUpgrade();
    Button(2).OnClickUpgrade();
    // Copied out before the second scene is built, because gm is read again below for the
    // restarted game.
    const float speed = gm->movementManager.playerMoveSpeed;
    const float scan = gm->scanTime;
    const int income = gm->incomeValue;

    eng::World restarted;
    BuildStation(restarted, 0);
    EXPECT_EQ(gm->upgradeStats[0].upgradeIndex, 1);
    // Two Speed levels must both count after the restart, 6 + 1 + 1 = 8; applying only the last
    // one would give 7.
    EXPECT_FLOAT_EQ(gm->movementManager.playerMoveSpeed, speed);
    EXPECT_FLOAT_EQ(gm->scanTime, scan);
    EXPECT_EQ(gm->incomeValue, income);
    // The second Income value, 32, has replaced the first and is not added to it.
    EXPECT_EQ(income, 32);

    // Nothing bought: the scene's values stand.
    store->DeleteAll();
    eng::World fresh;
    BuildStation(fresh, 0);
    EXPECT_FLOAT_EQ(gm->movementManager.playerMoveSpeed, 6);
    EXPECT_FLOAT_EQ(gm->scanTime, 3);
    EXPECT_EQ(gm->incomeValue, 20);
}

}  // namespace
}  // namespace game::test
