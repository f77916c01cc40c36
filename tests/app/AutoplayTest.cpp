// Whole games played by the bot, headless: determinism, replays, restarts, the long run and the money ledger.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/AutoPlayer.h"
#include "app/LedgerCheck.h"
#include "app/Program.h"
#include "engine/save/PreferenceStore.h"
#include "engine/save/SqlitePreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/core/PlayStats.h"
#include "game/core/SavedKeys.h"
#include "game/customs/Customs.h"
#include "game/player/MoneyPile.h"
#include "game/tutorial/TutorialController.h"
#include "scenes/Progression.h"

namespace app {
namespace {

// The long game runs twenty minutes from a fresh folder (its car lanes are judged); the late game from a save
// late in a run, with the ship lane built and cash for the train lane (the dearest) and every hire: long
// enough for the bot to build the train lane and for both to run the five minutes they are judged over.
constexpr double kLongRunSeconds = 20 * 60;
constexpr double kEveryKindSeconds = 9 * 60;
const std::set<game::CustomType> kEveryKind{game::CustomType::Cars, game::CustomType::Trains,
                                            game::CustomType::Ships};

std::filesystem::path FreshDir(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("cp-auto-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

struct Played {
    int code = -1;
    std::string hash;
    int money = 0;
    int tutorialStep = -1;
    int handled = 0;
    std::string err;  // what the run said on stderr
};

ProgramOptions Autoplay(const std::filesystem::path& dir, std::uint64_t seed, double seconds) {
    ProgramOptions o;
    o.headless = true;
    o.autoplay = true;
    o.seed = seed;
    o.seconds = seconds;
    o.dataDir = dir.string();
    return o;
}

Played Play(const ProgramOptions& o) {
    Played out;
    {
        Program program(o);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        out.code = program.Run();
        testing::internal::GetCapturedStdout();
        out.err = testing::internal::GetCapturedStderr();
        out.hash = program.StateHashNow();
        if (game::GameManager::instance) out.money = game::GameManager::instance->resourcesManager.moneyCount;
        out.tutorialStep = game::TutorialController::ActiveIndex();
        out.handled = game::PlayStats::vehiclesHandled;
    }
    eng::PreferenceStore::SetCurrent(nullptr);
    return out;
}

// No lane stood still for five minutes, from its opening to the end of the game: each decided on a vehicle
// at least that often. The kinds of lane open long enough to be so judged.
std::set<game::CustomType> JudgeLanes(eng::World& world) {
    constexpr double kLongestStand = 5 * 60;
    const double end = world.time();
    std::set<game::CustomType> kinds;
    for (const game::Customs* lane : world.FindObjectsOfType<game::Customs>()) {
        const std::string& name = lane->gameObject().name();
        const auto opened = game::PlayStats::laneOpened.find(name);
        if (opened == game::PlayStats::laneOpened.end()) continue;
        const auto last = game::PlayStats::laneLastHandled.find(name);
        const auto longest = game::PlayStats::laneLongestWait.find(name);
        const double stood =
            std::max(end - (last == game::PlayStats::laneLastHandled.end() ? opened->second : last->second),
                     longest == game::PlayStats::laneLongestWait.end() ? 0.0 : longest->second);
        EXPECT_LE(stood, kLongestStand) << name << " stood still for " << stood << " s";
        if (opened->second <= end - kLongestStand) kinds.insert(lane->type);
    }
    return kinds;
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    const auto dir = FreshDir("seed");
    // Each run gets its own folder: in a shared one the second game would start from the first
    // one's save, and the hashes would differ for that reason instead of the seed.
    const Played first = Play(Autoplay(dir / "a", 7, 100));
    const Played again = Play(Autoplay(dir / "b", 7, 100));
    const Played other = Play(Autoplay(dir / "c", 8, 100));
    EXPECT_EQ(first.code, 0);
    // Without this, two games in which nothing happened could pass as equal.
    EXPECT_GT(first.handled, 0);
    EXPECT_EQ(first.hash, again.hash);
    EXPECT_NE(first.hash, other.hash);
    std::filesystem::remove_all(dir);
}

TEST(AutoplayTest, AReplayOfARecordedRunEndsInItsStateHash) {
    const auto dir = FreshDir("replay");
    ProgramOptions recorded = Autoplay(dir / "recorded", 21, 100);
    recorded.record = (dir / "run.rec").string();
    const Played original = Play(recorded);
    ASSERT_EQ(original.code, 0);
    ASSERT_GT(original.handled, 0);

    // The replay alone carries the seed: nothing else is given but a fresh data folder, as the recording had.
    ProgramOptions replay;
    replay.headless = true;
    replay.replay = recorded.record;
    replay.dataDir = (dir / "replayed").string();
    const Played replayed = Play(replay);
    EXPECT_EQ(replayed.code, 0);
    EXPECT_EQ(replayed.handled, original.handled);
    EXPECT_EQ(replayed.hash, original.hash);

    // What would play the same inputs into another game is refused: a later saved state, another seed,
    // size or first scene, a recording cut short.
    const auto refused = [&](const ProgramOptions& o, const std::string& reason) {
        const Played played = Play(o);
        EXPECT_NE(played.code, 0) << reason;
        EXPECT_NE(played.err.find(reason), std::string::npos) << played.err;
        EXPECT_EQ(played.handled, 0) << reason;
    };
    refused(replay, "was recorded from the saved state");
    ProgramOptions fresh = replay;
    fresh.dataDir = (dir / "fresh").string();
    ProgramOptions seeded = fresh;
    seeded.seed = 22;
    refused(seeded, "was recorded with seed 21, not the --seed given");
    seeded.seed = 21;
    seeded.dataDir = (dir / "seeded").string();
    EXPECT_EQ(Play(seeded).hash, original.hash);
    ProgramOptions sized = fresh;
    sized.width = 600;
    sized.sizeGiven = true;
    refused(sized, "was recorded at 540x960, not the --size given");
    ProgramOptions scened = fresh;
    scened.scene = "Game";
    refused(scened, "was recorded from the first scene, not the --scene given");
    ProgramOptions cut = fresh;
    cut.replay = (dir / "cut.rec").string();
    {
        std::ifstream in(replay.replay);
        std::ofstream out(cut.replay);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("end ", 0) != 0) out << line << "\n";
    }
    refused(cut, "cut short: no end line");
    std::filesystem::remove_all(dir);
}

TEST(AutoplayTest, ASecondRunStartsWhereTheFirstLeftOff) {
    const auto dir = FreshDir("restart");
    // Ended at a moment this seed's bot holds money (it spends all it has whenever a plate is open), so the
    // second run has money to restore.
    const Played first = Play(Autoplay(dir, 1, 5.5 * 60));
    ASSERT_EQ(first.code, 0);
    ASSERT_GT(first.money, 0);

    ProgramOptions o = Autoplay(dir, 4, 1.5);  // past the splash and the game's first frames
    {
        Program program(o);
        testing::internal::CaptureStdout();
        ASSERT_EQ(program.Run(), 0);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(game::GameManager::instance);
        EXPECT_EQ(game::MoneyLedger::restoredMoney, first.money);
        EXPECT_EQ(game::TutorialController::ActiveIndex(), first.tutorialStep);
        const int restored = game::GameManager::instance->resourcesManager.moneyCount;
        for (int i = 0; i < 5 * 60 * 60; ++i) program.PlayFrame({}, 1.0 / 60.0);
        EXPECT_GT(game::MoneyLedger::earned(), 0);
        EXPECT_EQ(game::GameManager::instance->resourcesManager.moneyCount,
                  restored + game::MoneyLedger::earned() - game::MoneyLedger::spent());
        EXPECT_TRUE(LedgerCheck::Differences(program.world()).empty());
    }
    eng::PreferenceStore::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}

// What the two long games are for: the whole game stays alive (the tutorial ends, every open lane keeps
// moving, the bot's goals are reached) and the money balances over a long seeded run. They notice few
// changes to the rules of ships, trains or staff; those rules are pinned by the tests under tests/game.
TEST(AutoplayTest, ALongGameKeepsEveryLaneMovingAndTheMoneyBalanced) {
    const auto dir = FreshDir("long");
    ProgramOptions o = Autoplay(dir, 11, kLongRunSeconds);
    {
        Program program(o);
        testing::internal::CaptureStdout();
        const int code = program.Run();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << out;  // 3 would mean the money ledger did not balance
        eng::World& world = program.world();

        EXPECT_EQ(game::TutorialController::ActiveIndex(), game::TutorialController::kFinishedIndex);
        EXPECT_GT(game::MoneyLedger::earned(), 0);
        EXPECT_GT(game::MoneyLedger::spent(), 0);
        EXPECT_GE(game::PlayStats::constructionsBuilt, 1);
        EXPECT_GT(game::PlayStats::accepted, 0);
        EXPECT_GT(game::PlayStats::rejected, 0);
        EXPECT_GT(game::PlayStats::searches, 0);
        // No lane stood still for five minutes.
        EXPECT_FALSE(JudgeLanes(world).empty());
        EXPECT_TRUE(LedgerCheck::Differences(world).empty());
        EXPECT_LT(program.autoPlayer()->goalsDropped(), game::PlayStats::vehiclesHandled);
    }
    eng::PreferenceStore::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}

// Liveness with every kind of vehicle, as above: not a check of any vehicle's rules.
TEST(AutoplayTest, WithCashToBuildEverythingTheBotHandlesEveryKindOfVehicle) {
    const auto dir = FreshDir("every");
    std::filesystem::create_directories(dir);
    if (auto store = eng::SqlitePreferenceStore::Open(dir / Program::kSaveFile)) {
        namespace progression = scenes::progression;
        for (const progression::Site& site :
             {progression::kScannerStation, progression::kContrabandExchange, progression::kUpgradeStation,
              progression::kGoodsExchange, progression::kCarLane2, progression::kDonutShop,
              progression::kCarLane3, progression::kShipLane})
            store->SetInt(game::SavedKeys::ConstructionPaid(site.name), site.price);
        store->SetInt(game::SavedKeys::kExchangeBuilding, 1);
        store->SetInt(game::SavedKeys::kTutorialIndex, game::TutorialController::kFinishedIndex);
        store->SetInt(game::SavedKeys::kMoney, 20000);
    }
    {
        Program program(Autoplay(dir, 13, kEveryKindSeconds));
        testing::internal::CaptureStdout();
        EXPECT_EQ(program.Run(), 0);
        testing::internal::GetCapturedStdout();
        std::set<game::CustomType> handled;
        for (const game::Customs* lane : program.world().FindObjectsOfType<game::Customs>())
            if (game::PlayStats::laneLastHandled.count(lane->gameObject().name())) handled.insert(lane->type);
        EXPECT_EQ(handled, kEveryKind);
        // Ships and trains too: a rejected one is searched and sent on, and its lane goes on.
        EXPECT_EQ(JudgeLanes(program.world()), kEveryKind) << "a lane opened too late to judge";
        EXPECT_TRUE(LedgerCheck::Differences(program.world()).empty());
    }
    eng::PreferenceStore::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}

// Disturbs a balanced game in two ways and undoes each one, so that the differences found belong
// to a single disturbance.
TEST(AutoplayTest, TheLedgerReportsMoneyThatAppearsOrAPileThatGoesNegative) {
    const auto dir = FreshDir("ledger");
    {
        Program program(Autoplay(dir, 5, 100));
        testing::internal::CaptureStdout();
        ASSERT_EQ(program.Run(), 0);
        testing::internal::GetCapturedStdout();
        eng::World& world = program.world();
        // The starting point must balance, or the counts of differences below would mean nothing.
        ASSERT_TRUE(LedgerCheck::Differences(world).empty());

        // Money from nowhere: nothing reported it.
        game::GameManager::instance->resourcesManager.UpdateMoneyCount(5);
        auto differences = LedgerCheck::Differences(world);
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_NE(differences[0].find("money is"), std::string::npos) << differences[0];
        // Takes the five back, again without a report, so the pile check starts from a balanced
        // ledger.
        game::GameManager::instance->resourcesManager.UpdateMoneyCount(-5);

        // A pile emptied twice.
        std::vector<game::MoneyPile*> piles = world.FindObjectsOfType<game::MoneyPile>();
        ASSERT_FALSE(piles.empty());
        // Writes the field directly, past whatever normally reports a payment. The amount has to
        // exceed what the pile holds, or it would not go negative and only the total would be off.
        piles[0]->moneyInStack -= 1000;
        differences = LedgerCheck::Differences(world);
        EXPECT_EQ(differences.size(), 2u);  // the pile is negative, and the piles hold less than was paid in
        piles[0]->moneyInStack += 1000;
        EXPECT_TRUE(LedgerCheck::Differences(world).empty());
    }
    eng::PreferenceStore::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
