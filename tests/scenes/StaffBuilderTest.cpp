// The staff as the program builds them, played headless: hiring spots, hired lanes that run by themselves,
// sleeping assistants and donuts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GameTestSupport.h"
#include "game/core/GameManager.h"
#include "game/core/HudSeeThrough.h"
#include "game/core/PlayStats.h"
#include "game/core/ResourcesManager.h"
#include "game/customs/Customs.h"
#include "game/customs/SchlagTrigger.h"
#include "game/economy/Buyer.h"
#include "game/economy/Construction.h"
#include "game/economy/DonutShop.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/police/CarPoliceTrigger.h"
#include "game/police/PoliceCar.h"
#include "game/staff/Assistant.h"
#include "game/staff/CEO.h"
#include "scenes/GameScene.h"
#include "scenes/JoystickWalker.h"
#include "scenes/SavedProgress.h"
#include "scenes/StaffLayout.h"

namespace game::test {
namespace {

namespace progression = scenes::progression;

// Plays the built game scene with its hired staff: how hires are paid and restored, the boss's
// single visit, where assistants stand, and a long run of a lane that works by itself. Progress
// reaches the scene through the save, so whatever should already be built or hired must be saved
// before the scene is built. Start does this for the first areas and then points lane at CarLane1;
// tests that need more areas save them ahead of it. The tests then step the world and move the
// player by position, reading results from the lane, the wallet, the save and the play statistics.
class StaffBuilderTest : public GameTest {
protected:
    // A run past the tutorial with the first areas built and, when asked, lane 1's three hires paid.
    void Start(bool hired) {
        // The second car lane is among these, which is what brings the boss in the test about it.
        for (const auto& site :
             {progression::kScannerStation, progression::kContrabandExchange, progression::kUpgradeStation,
              progression::kGoodsExchange, progression::kCarLane2, progression::kDonutShop})
            SaveBuilt(site);
        SaveSystemManager::SaveField(SavedKeys::kTutorialIndex, 15);
        SaveSystemManager::SaveField(SavedKeys::kExchangeBuilding, true);
        // Writes the same saved records a paid hire is restored from, so the scene starts with the
        // team at work and no money has to be spent.
        if (hired)
            for (const auto& [spot, price] : kHires) SaveBuilt({spot, price});
        world.BuildScene(scenes::BuildGameScene, "Game");
        world.Step();
        lane = world.FindObject("CarLane1")->GetComponent<Customs>();
    }
    // The order is search, gate, police, and the long run indexes its per-assistant state by it.
    // Entries are null for places the lane does not fill.
    std::vector<Assistant*> Team() const {
        return {lane->searchAssistant.get(), lane->gateAssistant.get(), lane->policeAssistant.get()};
    }
    // Joins lane, role and suffix, so "Gate" looks for CarLane1GateHire under the lane. Returns
    // null when there is no such object or it has no Buyer.
    Buyer* Spot(const char* role) const {
        eng::Object* o = world.FindObject("CarLane1")->Find(std::string("CarLane1") + role + "Hire");
        return o ? o->GetComponent<Buyer>() : nullptr;
    }
    // The saved name of a hire is its spot's name followed by Pay. The amounts are the prices the
    // paying test expects the wallet to lose.
    static constexpr std::pair<const char*, int> kHires[] = {
        {"CarLane1SearchHirePay", 60}, {"CarLane1GateHirePay", 90}, {"CarLane1PoliceHirePay", 120}};

    // The condition runs again before every step and once after the last, so it must bear
    // repeating. Callers use this to store a found object from inside it, and the pointer then
    // holds the latest lookup.
    bool StepUntilTrue(const std::function<bool()>& done, double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0 && !done(); --i) world.Step();
        return done();
    }
    // Asks about the whole chain of parents: a spot that is active itself under a hidden parent
    // does not count as shown.
    bool StepUntilShown(const Buyer& spot) {
        return StepUntilTrue([&] { return spot.gameObject().activeInTree(); }, 5);
    }

    Customs* lane = nullptr;
};

TEST_F(StaffBuilderTest, PaidHiresComeBackHiredAtStartAndEachJobHasItsPlaces) {
    Start(true);
    StepFrames(world, 3);
    for (Assistant* a : Team()) {
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->hired()) << a->gameObject().name();
        EXPECT_TRUE(a->myTrigger && a->chairSit && a->lookAt && a->sleepyVFX);
    }
    EXPECT_TRUE(Spot("Police")->gameObject().activeSelf()) << "a police spot stays after its hire";
    EXPECT_FALSE(Spot("Search")->gameObject().activeSelf());
}

// The hires are paid on their spots like constructions, one after another; the police spot stays after its
// hire with nothing left to take.
TEST_F(StaffBuilderTest, StandingOnTheSpotsPaysTheHiresInTurnAndThePoliceSpotTakesNothingMore) {
    Start(false);
    ResourcesManager& wallet = GameManager::instance->resourcesManager;
    // The call takes a change, not a total: with 50 in the wallet it adds 950, so the sums below
    // start from exactly 1000.
    wallet.UpdateMoneyCount(1000 - wallet.moneyCount);
    StepFrames(world, 30);
    eng::Transform& body = PlayerController::instance->transform();
    const std::pair<const char*, int> spots[] = {{"Search", 60}, {"Gate", 90}, {"Police", 120}};
    int money = 1000;
    for (const auto& [role, price] : spots) {
        SCOPED_TRACE(role);
        Buyer* spot = Spot(role);
        // A spot appears only after the hire before it, so each one has to be waited for in turn.
        ASSERT_TRUE(StepUntilShown(*spot));
        StepFrames(world, 120);  // risen
        body.SetPosition(spot->transform().position() + eng::Vec3(0, 0.2f, 0));
        ASSERT_TRUE(StepUntilTrue([&] { return spot->hired(); }, 30));
        // The wallet should read 940, then 850, then 730 after the three hires.
        money -= price;
        EXPECT_EQ(wallet.moneyCount, money);
        // Parks the player off the pads, so the next payment cannot begin until the player is put
        // on the next spot.
        body.SetPosition({-6, 0.2f, 8});
        StepFrames(world, 30);
    }
    for (Assistant* a : Team()) EXPECT_TRUE(a->hired());
    Buyer* police = Spot("Police");
    EXPECT_TRUE(police->gameObject().activeSelf());
    body.SetPosition(police->transform().position() + eng::Vec3(0, 0.2f, 0));
    // Ten seconds on the paid police spot must leave the wallet at 730.
    StepFrames(world, 60 * 10);
    EXPECT_EQ(wallet.moneyCount, money);
}

// The boss comes when the second lane opens, speaks once, and stays away after a restart.
TEST_F(StaffBuilderTest, TheBossSpeaksWhenTheSecondLaneOpensAndNotAgainAfterARestart) {
    Start(false);
    CEO* ceo = nullptr;
    StepUntilTrue([&] { return (ceo = world.FindObjectOfType<CEO>()) != nullptr; }, 5);
    ASSERT_NE(ceo, nullptr) << "the second lane is open";
    // The boss is destroyed later in this test, so it is followed through a reference that turns
    // false then.
    eng::Ref<CEO> boss(*ceo);
    PlayerMovement& movement = *PlayerController::instance->playerMovement;
    ASSERT_TRUE(StepUntilTrue([&] { return boss->reachedPlayer; }, 40)) << "it walked up to the player";
    EXPECT_FALSE(movement.enabled());
    ASSERT_TRUE(StepUntilTrue([&] { return boss->CEO_UI->activeSelf(); }, 5));
    // Movement is locked while the boss talks. Its return marks the end of the speech, which is
    // why the full text is compared only after this wait.
    ASSERT_TRUE(StepUntilTrue([&] { return movement.enabled(); }, 20));
    EXPECT_EQ(boss->TextComponent->text, boss->text);
    JoystickWalker walker(world);
    // Half a second of real stick input moves the player after the speech, and then the stick is
    // released. Only after that are the saved flag and, 11 s later, the boss's disappearance
    // checked.
    walker.Stick(1, 0);
    walker.StepSeconds(0.5);
    walker.Stick(0, 0);
    EXPECT_TRUE(SaveSystemManager::LoadField(SavedKeys::Ceo(boss->gameObject().name()), false));
    walker.StepSeconds(11);
    EXPECT_FALSE(boss);

    eng::World again;  // the next start, on the same saved state
    again.BuildScene(scenes::BuildGameScene, "Game");
    // Looks on every frame, so even a brief appearance fails. Five seconds is as long as the first
    // start was given to bring the boss.
    for (int i = 0; i < 60 * 5; ++i) {
        again.Step();
        ASSERT_EQ(again.FindObjectOfType<CEO>(), nullptr);
    }
}

// The other lanes get their own teams: the train lane's police assistant takes the bad passengers of a
// rejected train to the police car by itself; the ship lane hires no gate assistant.
TEST_F(StaffBuilderTest, TheTrainLanesPoliceAssistantTakesABadTrainsPassengersToThePoliceCar) {
    // These must be saved before Start, which adds its own areas and builds the scene from
    // everything saved so far.
    for (const auto& site : {progression::kCarLane3, progression::kShipLane, progression::kTrainLane})
        SaveBuilt(site);
    for (const char* spot : {"TrainLane1SearchHirePay", "TrainLane1GateHirePay", "TrainLane1PoliceHirePay"})
        SaveBuilt({spot, 1000});
    Start(false);
    eng::Object* trainObject = nullptr;
    ASSERT_TRUE(StepUntilTrue([&] { return (trainObject = world.FindObject("TrainLane1")) != nullptr; }, 5));
    Customs& train = *trainObject->GetComponent<Customs>();
    ASSERT_TRUE(StepUntilTrue([&] { return train.policeAssistant && train.policeAssistant->hired(); }, 5));
    EXPECT_EQ(train.gateAssistant.get() != nullptr, true);
    Customs* ship = world.FindObject("ShipLane1")->GetComponent<Customs>();
    EXPECT_TRUE(ship->searchAssistant);
    EXPECT_FALSE(ship->gateAssistant) << "ships pass their gate leaves by themselves";
    auto* car = world.FindObjectOfType<PoliceCar>();
    // The car may already hold someone, so the hand-over is judged by a rise from this count.
    const int before = car->currentAmount();
    ASSERT_TRUE(StepUntilTrue([&] { return train.policeAssistant->EscortedCount() > 0; }, 240))
        << "a bad train was rejected and its passengers taken off";
    // A departing car counts as well, since a hand-over that sends the car off need not be visible
    // as a higher count.
    ASSERT_TRUE(StepUntilTrue([&] { return car->currentAmount() > before || car->departing(); }, 60))
        << "handed over at the police car";
}

// Every lane's assistants have their job points on the pads they work: a point off its pad would send the
// assistant to stand beside it for ever.
TEST_F(StaffBuilderTest, EveryAssistantsJobPointLiesOnThePadItWorks) {
    for (const auto& site : {progression::kCarLane3, progression::kShipLane, progression::kTrainLane})
        SaveBuilt(site);
    world.BuildScene(scenes::BuildGameScene, "Game");
    world.Step();
    // Distance on the ground only: points at (1, 0.5, 2) and (1, 0, 2.3) are 0.3 apart whatever
    // their heights.
    auto flat = [](eng::Vec3 a, eng::Vec3 b) {
        return glm::distance(eng::Vec2(a.x, a.z), eng::Vec2(b.x, b.z));
    };
    std::vector<Customs*> lanes;
    for (eng::Object* root : world.roots()) root->GetComponentsInChildren(lanes);
    const eng::Vec3 handOver = world.FindObjectOfType<PoliceCar>()->carPoliceTrigger->transform().position();
    int teams = 0;
    for (Customs* c : lanes) {
        SCOPED_TRACE(c->gameObject().name());
        // Lanes without a search assistant are passed over. The count of teams at the end keeps
        // the test from passing because too few lanes were examined.
        if (!c->searchAssistant) continue;
        ++teams;

        EXPECT_LT(
            flat(c->searchAssistant->myTrigger->position(), c->scannerTriggerPoint->transform().position()),
            0.5f);
        EXPECT_EQ(c->gateAssistant.get() != nullptr, c->type != CustomType::Ships);
        if (c->gateAssistant) {
            EXPECT_LT(flat(c->gateAssistant->myTrigger->position(), c->schlagTrigger->transform().position()),
                      0.5f);
        }
        // The police assistant's post depends on the kind of lane: with trains it is the shared
        // hand-over pad at the police car, with cars the lane's own police zone.
        if (c->policeAssistant && c->type == CustomType::Trains) {
            EXPECT_LT(flat(c->policeAssistant->myTrigger->position(), handOver), 0.5f);
        }
        if (c->policeAssistant && c->type == CustomType::Cars) {
            EXPECT_LT(
                flat(c->policeAssistant->myTrigger->position(), c->policeZoneTrigger->transform().position()),
                0.5f);
        }
    }
    EXPECT_EQ(teams, 5) << "three car lanes, the ship lane and the train lane";
}

// Ten minutes of a lane with its whole team and nobody at the pads: the player only brings donuts.
TEST_F(StaffBuilderTest, AFullyStaffedLaneKeepsPayingForTenMinutesOnDonutsAlone) {
    Start(true);
    MoneyPile& pile = *lane->moneyPile;
    PlayerController& player = *PlayerController::instance;
    eng::Transform& body = player.transform();
    // Stands the player 2.4 units to the -z side of the donut shop; the seats' spot is likewise
    // offset by 3 units.
    const eng::Vec3 counter = scenes::layout::kDonutShop + eng::Vec3(0, 0, -2.4f);
    const eng::Vec3 seats = scenes::staff::SeatAt(1) + eng::Vec3(0, 0, -3.0f);

    // Holds an entry only while an assistant is moving; stopping erases it, so separate walks are
    // not added together.
    std::map<Assistant*, double> busySince;  // walking without a stop since
    std::vector<int> piles, handled;
    double longestWalk = 0;
    int naps = 0;
    bool wasAsleep[3] = {false, false, false};
    // 36000 frames at 60 a second make the ten minutes.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        // Every 20 s: fetch donuts, then stand by the seats for a while.
        const int phase = frame % (60 * 20);
        if (phase == 0) body.SetPosition(counter + eng::Vec3(0, 0.2f, 0));
        // Each cycle of 1200 frames spends 3 s at the counter, 2 s by the seats and the remaining
        // 15 s parked away from both.
        if (phase == 60 * 3) body.SetPosition(seats + eng::Vec3(0, 0.2f, 0));
        if (phase == 60 * 5) body.SetPosition({-6, 0.2f, 8});
        world.Step();
        const auto team = Team();
        for (int i = 0; i < 3; ++i) {
            Assistant* a = team[i];
            if (!a->agent) continue;  // not started yet
            // An agent that is switched off counts as standing still, whatever distance it had
            // left.
            const bool moving = a->agent->isActiveAndEnabled() && a->agent->remainingDistance() > 0;
            if (!moving) {
                busySince.erase(a);
            } else if (!busySince.count(a)) {
                busySince[a] = world.time();
            } else {
                // A walk begun at 12.0 s and still going at 15.5 s counts as 3.5 s; the longest
                // over all three assistants is kept.
                longestWalk = std::max(longestWalk, world.time() - busySince[a]);
            }
            // Counts only the change from awake to asleep, so a nap lasting hundreds of frames
            // adds one.
            if (a->asleep() && !wasAsleep[i]) ++naps;
            wasAsleep[i] = a->asleep();
        }
        // Sampled at frames 0, 3600 and so on to 32400, which gives ten readings. The one added
        // after the loop closes the tenth minute.
        if (frame % (60 * 60) == 0) handled.push_back(PlayStats::vehiclesHandled);
        // Readings at frames 0, 9000, 18000 and 27000 plus the final one bound four quarters of
        // 150 s.
        if (frame % (60 * 150) == 0) piles.push_back(pile.moneyInStack);
    }
    handled.push_back(PlayStats::vehiclesHandled);
    piles.push_back(pile.moneyInStack);
    for (std::size_t i = 1; i < handled.size(); ++i)
        EXPECT_GT(handled[i], handled[i - 1]) << "cars were decided in minute " << i;
    // Only honest cars pay into the lane's pile, and a run of bad ones can last a minute or two.
    for (std::size_t i = 1; i < piles.size(); ++i)
        EXPECT_GT(piles[i], piles[i - 1]) << "the pile grew in quarter " << i;
    // An assistant that never reaches its goal keeps its first entry in busySince, so its walk
    // would grow past this limit.
    EXPECT_LT(longestWalk, 30.0) << "no assistant walks for ever";
    EXPECT_GT(naps, 0) << "they tired and were fed";
}

// An assistant asleep at the benches while the player stands further south, at the upgrade station, lies at
// the top of the screen: the HUD items over it turn see-through, and only those; walking nearer brings them
// back.
TEST_F(StaffBuilderTest, HudItemsOverASleepingAssistantTurnSeeThrough) {
    // The once-only views (the donut shop, the police car, the boss) were shown in an earlier run.
    for (const std::string& shown :
         {std::string(SavedKeys::kReachedDonut), std::string(SavedKeys::kAchama),
          std::string(SavedKeys::kReachedPoliceCar2), SavedKeys::Ceo("LaneTwoBoss")})
        SaveSystemManager::SaveField(shown, true);
    Start(true);
    Assistant& search = *lane->searchAssistant;
    ASSERT_TRUE(StepUntilTrue([&] { return search.asleep(); }, 120));
    struct Case {
        eng::Vec3 fromSeat;  // where the player stands
        const char* seeThrough;
    };
    for (const Case c : {Case{{2.5f, 0.2f, -12.0f}, "MoneyBox"}, Case{{0.0f, 0.2f, -7.0f}, ""}}) {
        SCOPED_TRACE(c.fromSeat.z);
        PlayerController::instance->transform().SetPosition(search.chairSit->position() + c.fromSeat);
        // The gameplay camera shows the player again (no transition shows something else) and has followed.
        ASSERT_TRUE(StepUntilTrue(
            [] {
                const eng::CameraBrain* brain = eng::CameraBrain::main();
                return brain && !brain->isBlending() && brain->liveCamera() &&
                       brain->liveCamera()->gameObject().name() == "GameplayCamera";
            },
            30));
        StepUntilTrue([] { return false; }, 1.5);
        ASSERT_TRUE(search.asleep());
        for (HudSeeThrough* item : world.FindObjectsOfType<HudSeeThrough>()) {
            SCOPED_TRACE(item->gameObject().name());
            const bool over = item->gameObject().name() == c.seeThrough;
            EXPECT_EQ(item->covering(), over);
            EXPECT_FLOAT_EQ(item->GetComponent<eng::CanvasGroup>()->alpha,
                            over ? item->seeThroughAlpha : 1.0f);
        }
    }
}

}  // namespace
}  // namespace game::test
