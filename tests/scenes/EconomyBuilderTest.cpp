// The checkpoint's constructions as the program builds them, played headless with the real player.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/save/SaveTestSupport.h"
#include "engine/save/SqlitePreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/GameTestSupport.h"
#include "game/core/GameManager.h"
#include "game/customs/Customs.h"
#include "game/customs/Scanner.h"
#include "game/economy/Construction.h"
#include "scenes/GameScene.h"
#include "scenes/JoystickWalker.h"
#include "scenes/PoliceZoneScript.h"
#include "scenes/Progression.h"
#include "scenes/SavedProgress.h"

namespace game::test {
namespace {

namespace progression = scenes::progression;

// In the order a run opens them.
const progression::Site kAll[] = {
    progression::kScannerStation, progression::kContrabandExchange, progression::kUpgradeStation,
    progression::kGoodsExchange,  progression::kCarLane2,           progression::kDonutShop,
    progression::kCarLane3,       progression::kShipLane,           progression::kTrainLane};

// Every test makes its own local worlds instead of sharing one, because the saved keys have to be
// in the store before the scene is built, and because a restart is played by destroying one world
// and building the next over the same store.
class EconomyBuilderTest : public GameTest {
protected:
    // Write any saved progress before calling this: the scene is built from whatever the current
    // store holds at that moment. The one step lets the new objects start before a test looks at
    // them.
    void Start(eng::World& w) {
        w.BuildScene(scenes::BuildGameScene, "Game");
        w.Step();
    }
    // Every construction of the scene, shown or not.
    static std::vector<Construction*> Constructions(eng::World& w) {
        // The same vector is passed for each root, so the result relies on GetComponentsInChildren
        // adding to it. Hidden sites must be in it too: the tests compare shown and unshown pads
        // from this list.
        std::vector<Construction*> out;
        for (eng::Object* root : w.roots()) root->GetComponentsInChildren(out);
        return out;
    }
    // The site's name is on the parent of the object that carries the Construction, so the match
    // is made one level up, and a construction without a parent is skipped. Returns null when no
    // site matches; with two equal names the first in root order would win, which is why a test
    // below insists that names differ.
    static Construction* Find(eng::World& w, const progression::Site& site) {
        for (Construction* c : Constructions(w))
            if (c->gameObject().parentObject() && c->gameObject().parentObject()->name() == site.name)
                return c;
        return nullptr;
    }
    // Looks the scanner up through its lane, since it starts hidden and FindObject by name passes
    // over inactive objects, while Find on a parent still reaches them. CarLane1 itself must
    // therefore be active.
    static eng::Object& Scanner(eng::World& w) { return *w.FindObject("CarLane1")->Find("Scanner"); }
};

TEST_F(EconomyBuilderTest, TheStartingCashBuildsTheFirstScannerAndItIsStillThereAfterARestart) {
    // A fresh data folder, as on a new phone.
    eng::test::TempFolder folder;
    // Called once per program run on the same path, so the second call reads what the first run
    // wrote. The store is global and replaces the fixture's own until it is cleared.
    auto open = [&] {
        std::shared_ptr<eng::PreferenceStore> file(
            eng::SqlitePreferenceStore::Open(folder.path() / "save.db"));
        eng::PreferenceStore::SetCurrent(file);
    };
    open();
    // The balance is exactly 0 after the pad is built, so these 20 must cover the scanner's price
    // with nothing left over.
    SaveSystemManager::SaveField(SavedKeys::kMoney, 20);  // the starting cash, picked up
    {
        // The inner scope destroys this world while its store is still current; the file is let go
        // only afterwards, as when a program quits.
        eng::World w;
        Start(w);
        Construction* pad = Find(w, progression::kScannerStation);
        ASSERT_NE(pad, nullptr);
        EXPECT_FALSE(Scanner(w).activeSelf()) << "the lane starts without its scanner";
        // Only the scanner can be paid for with the starting cash.
        for (Construction* c : Constructions(w))
            EXPECT_EQ(c->gameObject().activeInTree(), c == pad) << c->gameObject().parentObject()->name();

        JoystickWalker walker(w);
        ASSERT_TRUE(walker.WalkTo(pad->transform().position(), 0.3f));
        // Payment happens while the player stands on the pad, so the walk alone is not enough; two
        // seconds leave time for the whole price to be taken.
        walker.StepSeconds(2.0);
        EXPECT_TRUE(pad->built());
        EXPECT_EQ(GameManager::instance->resourcesManager.moneyCount, 0);
        EXPECT_TRUE(Scanner(w).activeSelf());
        // The lane works: the first car at the scanner calls for a scan.
        Customs* lane = w.FindObjectOfType<Customs>();
        // Waits at most 20 seconds of 60 steps each, ending early once the scan point shows. The
        // check after the loop tells success from running out of time.
        for (int i = 0; i < 60 * 20 && !lane->scannerTriggerPoint->activeSelf(); ++i) w.Step();
        EXPECT_TRUE(lane->scannerTriggerPoint->activeSelf());
    }
    eng::PreferenceStore::SetCurrent(nullptr);  // the program closes its file
    open();
    {
        eng::World w;
        Start(w);
        Construction* pad = Find(w, progression::kScannerStation);
        ASSERT_NE(pad, nullptr);
        EXPECT_TRUE(pad->built());
        // A built pad hides itself, and a restored one must do the same, or the player could stand
        // on it and be asked to pay again.
        EXPECT_FALSE(pad->gameObject().activeSelf());
        EXPECT_TRUE(Scanner(w).activeSelf());
        EXPECT_EQ(GameManager::instance->resourcesManager.moneyCount, 0);
    }
    // The store is global and outlives this test's locals, so it has to be cleared before the
    // temporary folder that holds its file is removed.
    eng::PreferenceStore::SetCurrent(nullptr);
}

// Reads the finished scene without playing it. The order of kAll matters throughout: the price
// comparison at the end starts at index 4, setting the second car lane against the goods exchange
// at index 3, and goes on to the train lane at index 8.
TEST_F(EconomyBuilderTest, EachConstructionHasItsOwnNameAndTheChainOpensThemAtRisingPrices) {
    eng::World w;
    Start(w);
    const std::vector<Construction*> all = Constructions(w);
    std::set<std::string> names;
    for (Construction* c : all) names.insert(c->gameObject().parentObject()->name());
    // A set drops duplicates, so the sizes agree only when no two sites share a name. Two that did
    // would read and write the same saved progress.
    EXPECT_EQ(names.size(), all.size()) << "names are saved keys";
    for (const auto& site : kAll) {
        SCOPED_TRACE(site.name);
        Construction* c = Find(w, site);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->constructionPrice, site.price);
        EXPECT_FALSE(c->needsUnlock) << "a level lock would never open";
        EXPECT_TRUE(c->builtObject);
    }
    // Each is opened by one before it: the exchange area by the tutorial, the others by a construction.
    EXPECT_EQ(Find(w, progression::kContrabandExchange)->gameObject().parentObject()->parentObject(),
              GameManager::instance->exchangeBuilding.get());
    // Starts at 2 because index 0 is open from the start and index 1 was checked just above.
    for (std::size_t i = 2; i < std::size(kAll); ++i) {
        // The unhide lists hold the site's root, not the pad under it, so the parent object is
        // what gets compared.
        const eng::Object* root = Find(w, kAll[i])->gameObject().parentObject();
        bool opened = false;
        // Only earlier sites count as openers. For the donut shop at index 5 that means indices 0
        // to 4; a site opened only by a later one would leave the chain stuck.
        for (std::size_t j = 0; j < i; ++j)
            for (const auto& shown : Find(w, kAll[j])->unhideObjectsListAfterBuilt)
                opened |= shown.get() == root;
        EXPECT_TRUE(opened) << kAll[i].name;
    }
    // The contraband exchange opens the upgrade station alone: while the tutorial asks for the station, no
    // other plate is there to take the money it needs. The station opens the goods exchange.
    const auto& opensAfterContraband = Find(w, progression::kContrabandExchange)->unhideObjectsListAfterBuilt;
    // Must be an ASSERT, since the next check reads element 0.
    ASSERT_EQ(opensAfterContraband.size(), 1u);
    EXPECT_EQ(opensAfterContraband[0].get(),
              Find(w, progression::kUpgradeStation)->gameObject().parentObject());
    bool goodsAfterStation = false;
    for (const auto& shown : Find(w, progression::kUpgradeStation)->unhideObjectsListAfterBuilt)
        goodsAfterStation |= shown.get() == Find(w, progression::kGoodsExchange)->gameObject().parentObject();
    EXPECT_TRUE(goodsAfterStation);
    // Past the tutorial's three, each price is above the one before.
    for (std::size_t i = 4; i < std::size(kAll); ++i)
        EXPECT_GT(kAll[i].price, kAll[i - 1].price) << kAll[i].name;
}

TEST_F(EconomyBuilderTest, ASavedRunRestoresEveryConstructionBuiltAndShowsWhatTheyBuilt) {
    for (const auto& site : kAll) SaveBuilt(site);
    // The exchange area is opened by the tutorial and not by a construction, so it has a saved key
    // of its own. Without it the contraband exchange would stay under a hidden parent and fail the
    // activeInTree check.
    SaveSystemManager::SaveField(SavedKeys::kExchangeBuilding, true);
    eng::World w;
    Start(w);
    for (int i = 0; i < 30; ++i) w.Step();  // each restored construction shows the next
    for (const auto& site : kAll) {
        SCOPED_TRACE(site.name);
        Construction* c = Find(w, site);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->built());
        // activeInTree also demands that every ancestor is shown, so this fails if a site was
        // restored as built but its root was never unhidden.
        EXPECT_TRUE(c->builtObject->activeInTree());
    }
    for (const char* site : {"ShipLane", "TrainLane", "DonutShop", "CarLane2Site", "CarLane3Site"})
        EXPECT_TRUE(w.FindObject(site)->activeSelf()) << site;
}

// Follows one crate through the whole trade: picked up, turned into stored cash at one pad,
// collected at another. No money is saved beforehand, so the final balance is exactly the worth of
// that crate.
TEST_F(EconomyBuilderTest, GoodsWalkedToTheExchangeComeBackAsCashAtItsMoneyPad) {
    SaveBuilt(progression::kScannerStation);
    SaveBuilt(progression::kContrabandExchange);
    SaveBuilt(progression::kUpgradeStation);
    SaveBuilt(progression::kGoodsExchange);
    SaveSystemManager::SaveField(SavedKeys::kExchangeBuilding, true);
    eng::World w;
    Start(w);
    JoystickWalker walker(w);
    walker.StepSeconds(1.0);
    eng::Transform& crate = *w.FindObject("PlazaGoods")->transform().GetChild(0);
    ASSERT_TRUE(walker.WalkTo(crate.position(), 0.3f));
    walker.StepSeconds(0.6);
    // Exactly one crate must be carried here, because the expected cash below is the price of a
    // single unit.
    ASSERT_EQ(GameManager::instance->resourcesManager.resourcesList[0].resourceCount, 1);
    eng::Object* exchange = w.FindObject("GoodsExchange");
    ASSERT_TRUE(walker.WalkTo(exchange->Find("ExchangePad")->transform().position(), 0.3f));
    walker.StepSeconds(1.5);
    EXPECT_EQ(GameManager::instance->resourcesManager.resourcesList[0].resourceCount, 0);
    const int worth = GameManager::instance->resourcesManager.resourcesList[0].perResourcePrice;
    // The default of -1 tells a key that was never written from a stored 0, which matters again
    // after the cash is collected.
    EXPECT_EQ(store->GetInt(SavedKeys::kMoneyCountExchange, -1), worth);
    ASSERT_TRUE(walker.WalkTo(exchange->Find("MoneyPad")->transform().position(), 0.3f));
    walker.StepSeconds(2.0);
    EXPECT_EQ(GameManager::instance->resourcesManager.moneyCount, worth);
    EXPECT_EQ(store->GetInt(SavedKeys::kMoneyCountExchange, -1), 0);
}

// Both worlds run on the fixture's store, so the second sees what the first one bought.
TEST_F(EconomyBuilderTest, AnUpgradeBoughtAtTheStationStaysInEffectAfterARestartAndTheLaneFeeFollows) {
    SaveBuilt(progression::kScannerStation);
    SaveBuilt(progression::kContrabandExchange);
    SaveBuilt(progression::kUpgradeStation);
    SaveSystemManager::SaveField(SavedKeys::kExchangeBuilding, true);
    SaveSystemManager::SaveField(SavedKeys::kMoney, 1000);
    float speed = 0;
    int income = 0;
    {
        eng::World w;
        Start(w);
        speed = GameManager::instance->movementManager.playerMoveSpeed;
        JoystickWalker walker(w);
        walker.StepSeconds(1.0);
        eng::Object* station = w.FindObject("UpgradeStation");
        ASSERT_TRUE(walker.WalkTo(station->Find("UpgradePad")->transform().position(), 0.3f));
        walker.StepSeconds(1.0);
        eng::Object* panel = w.FindObject("Canvas")->Find("InGamePanel/UpgradePanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeSelf());
        std::vector<eng::Button*> buttons;
        panel->GetComponentsInChildren(buttons);
        ASSERT_EQ(buttons.size(), 3u);
        // The buttons are taken by their order in the panel. Between them, the first and third
        // must raise both the income and the move speed, as checked next.
        buttons[0]->onClick.Invoke();
        buttons[2]->onClick.Invoke();
        income = GameManager::instance->incomeValue;
        EXPECT_GT(income, 20);
        EXPECT_GT(GameManager::instance->movementManager.playerMoveSpeed, speed);
        EXPECT_LT(GameManager::instance->resourcesManager.moneyCount, 1000);
        // The origin lies off the pad, so arriving there proves the panel closes by leaving.
        ASSERT_TRUE(walker.WalkTo({0, 0, 0}, 0.5f));
        walker.StepSeconds(0.5);
        EXPECT_FALSE(panel->activeSelf()) << "leaving the pad closes the panel";
        // Replaces the speed read before the purchase with the upgraded one, which is the value
        // the restarted world has to match.
        speed = GameManager::instance->movementManager.playerMoveSpeed;
    }
    eng::World w;
    Start(w);
    EXPECT_FLOAT_EQ(GameManager::instance->movementManager.playerMoveSpeed, speed);
    EXPECT_EQ(GameManager::instance->incomeValue, income);
    // The lane takes its fee from the restored income, so it gets one more step before the fee is
    // read.
    w.Step();
    EXPECT_EQ(w.FindObjectOfType<Customs>()->fee, income);
}

TEST_F(EconomyBuilderTest, ARejectedCarOfALaterLaneParksInItsOwnPoliceZoneAndIsSearched) {
    for (const auto& [laneName, site] :
         {std::pair{"CarLane2", progression::kCarLane2}, std::pair{"CarLane3", progression::kCarLane3}}) {
        SCOPED_TRACE(laneName);
        // Both passes share the fixture's store; without this the second lane would start from the
        // progress left by the first.
        store->DeleteAll();
        // The third lane's pass saves the second lane as well, since that comes earlier in the
        // chain. In the first pass both entries are the same site.
        SaveRunPastTheTutorial({progression::kCarLane2, site});
        eng::World w;
        PoliceZoneScript script(w);
        ASSERT_TRUE(script.Start());
        // Kept before script.lane is pointed at the later lane, because the last check needs the
        // first lane again.
        Customs* first = script.lane;
        script.StepSeconds(0.5);  // the restored constructions open the lanes
        // The lane sits under a site object named after it, for example CarLane2 under
        // CarLane2Site.
        eng::Object* laneObject = w.FindObject(laneName + std::string("Site"))->Find(laneName);
        ASSERT_NE(laneObject, nullptr);
        ASSERT_TRUE(laneObject->activeInTree());
        script.lane = laneObject->GetComponent<Customs>();
        ASSERT_TRUE(script.RejectNextCar());
        EXPECT_TRUE(script.Search());
        EXPECT_TRUE(script.StepUntil([&] { return script.collector().childCount() > 0; }, 5))
            << "the smuggler's boxes come out at this lane's collector";
        // The way round passed no other lane's scanner.
        EXPECT_TRUE(!first->scanner->CurrentCar() || first->scanner->CurrentCar()->myCustom.get() == first);
    }
}

}  // namespace
}  // namespace game::test
