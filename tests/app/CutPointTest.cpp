// The game stopped at every frame of its first minutes, as a kill stops it (nothing flushed): the file then
// holds the state at the end of that frame, with never more money than the frame's ledger allows, and a game
// started again from it comes back to that moment and goes on: the starting cash is not offered again, and
// the bot finishes the tutorial from the moments where a restart is most likely to lose its way.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/LedgerCheck.h"
#include "app/SanitizerBuild.h"
#include "engine/core/World.h"
#include "engine/save/MemoryPreferenceStore.h"
#include "engine/save/PreferenceStore.h"
#include "engine/save/SqlitePreferenceStore.h"
#include "engine/ui/UiInput.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/core/PlayStats.h"
#include "game/core/SavedKeys.h"
#include "game/tutorial/TutorialController.h"
#include "scenes/GameScene.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Entries = eng::MemoryPreferenceStore::Entries;
using game::TutorialController;

constexpr std::uint64_t kSeed = 3;
constexpr int kCutFrames = 6 * 60 * 60;     // the bot's tutorial takes just over three simulated minutes
constexpr int kFinishFrames = 5 * 60 * 60;  // a restarted game finishes the tutorial within five minutes
constexpr int kStartingCash = 20;

// The entries as text, one per line in key order, to compare and to print.
std::string Render(const Entries& entries) {
    const std::map<std::string, eng::MemoryPreferenceStore::Value> sorted(entries.begin(), entries.end());
    std::string out;
    for (const auto& [key, value] : sorted) {
        out += key + "=";
        if (const auto* i = std::get_if<std::int32_t>(&value))
            out += std::to_string(*i);
        else if (const auto* f = std::get_if<float>(&value))
            out += std::to_string(*f) + "f";
        else
            out += "\"" + std::get<std::string>(value) + "\"";
        out += "\n";
    }
    return out;
}

std::int32_t IntIn(const Entries& entries, const std::string& key, std::int32_t none) {
    const auto it = entries.find(key);
    const auto* value = it == entries.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return value ? *value : none;
}

// What the file holds, read through a connection of its own as a restarted game reads it.
class FileReader {
public:
    explicit FileReader(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~FileReader() {
        sqlite3_finalize(rows_);
        sqlite3_close(db_);
    }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    Entries Read() {
        Entries out;
        // The table is made with the first write, which may come after this reader opened the file.
        if (!rows_)
            sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &rows_, nullptr);
        if (!rows_) return out;
        while (sqlite3_step(rows_) == SQLITE_ROW) {
            const std::string key = Text(0), kind = Text(1);
            if (kind == "int")
                out[key] = static_cast<std::int32_t>(sqlite3_column_int64(rows_, 2));
            else if (kind == "float")
                out[key] = sqlite3_column_type(rows_, 3) == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(rows_, 3));
            else
                out[key] = Text(4);
        }
        sqlite3_reset(rows_);
        return out;
    }

private:
    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(rows_, column))) : "";
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* rows_ = nullptr;
};

// The game scene as the program plays it headless, on a saved state, with the bot at the controls.
class BotGame {
public:
    BotGame(std::shared_ptr<eng::PreferenceStore> store, std::uint64_t seed) : bot_(seed) {
        eng::PreferenceStore::SetCurrent(std::move(store));
        game::MoneyLedger::Reset();
        game::PlayStats::Reset();
        world_.MakeCurrent();
        world_.random().Seed(seed);
        scenes::RegisterScenes(world_);
        world_.LoadSceneNow(scenes::kGameSceneIndex);
    }
    void Frame() {
        const eng::InputFrame input = bot_.Think(world_);
        world_.GetSystem<eng::UiInput>().SubmitInput(input);
        world_.Step(1.0 / 60.0);
    }
    eng::World& world() { return world_; }

private:
    eng::World world_;
    AutoPlayer bot_;
};

// One frame's end as the file held it, with what the frame's ledger said.
struct Cut {
    int frame = 0;
    Entries saved;
    std::int64_t startingCash = 0;  // what the ledger had handed out as the starting cash
};

int Money() {
    return game::GameManager::instance ? game::GameManager::instance->resourcesManager.moneyCount : -1;
}

class CutPointTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::PreferenceStore::SetCurrent(nullptr);
        fs::remove_all(dir_);
    }

    // Plays a fresh game until the bot has finished the tutorial, stopping after every frame to read the
    // file.
    void Record() {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        eng::SqlitePreferenceStore::OpenOptions inline_;
        inline_.writerThread = false;  // each frame's commit is in the file when the frame ends
        std::shared_ptr<eng::SqlitePreferenceStore> store =
            eng::SqlitePreferenceStore::Open(dir_ / "save.db", inline_);
        ASSERT_TRUE(store);
        BotGame game(store, kSeed);
        FileReader file(dir_ / "save.db");
        for (int frame = 1; frame <= kCutFrames; ++frame) {
            game.Frame();
            Cut cut{frame, file.Read(), game::MoneyLedger::startingCash};
            if (cut.saved != store->entries()) {  // rendered only to show the difference
                ASSERT_EQ(Render(cut.saved), Render(store->entries())) << "stopped after frame " << frame;
            }
            ASSERT_LE(IntIn(cut.saved, game::SavedKeys::kMoney, 0), game::MoneyLedger::expectedMoney())
                << "stopped after frame " << frame << ":\n"
                << Render(cut.saved);
            // A restarted game offers the starting cash while the saved step is the first: so the cash is in
            // the saved money exactly when the saved step is past the first.
            ASSERT_EQ(cut.startingCash > 0, IntIn(cut.saved, game::SavedKeys::kTutorialIndex, 0) > 0)
                << "stopped after frame " << frame << " with the starting cash "
                << (cut.startingCash > 0 ? "taken" : "not taken") << ":\n"
                << Render(cut.saved);
            if (cuts_.empty() || cuts_.back().saved != cut.saved) cuts_.push_back(std::move(cut));
            recorded_ = frame;
            if (TutorialController::ActiveIndex() == TutorialController::kFinishedIndex) return;
        }
        FAIL() << "the bot's own run no longer finishes the tutorial within the cut frames";
    }

    // A game started again from what the file held after `cut`.
    static std::unique_ptr<BotGame> Restart(const Cut& cut, std::uint64_t seed) {
        auto store = std::make_shared<eng::MemoryPreferenceStore>();
        for (const auto& [key, value] : cut.saved) store->Set(key, value);
        return std::make_unique<BotGame>(store, seed);
    }

    const fs::path dir_ = fs::temp_directory_path() / ("cp-cut-" + std::to_string(::getpid()));
    std::vector<Cut> cuts_;  // one per distinct saved state, at the first frame that left it
    int recorded_ = 0;       // frames stopped after
};

// The restarts are shared out between a few tests, which run side by side.
// Under the sanitizers every frame is still a cut point, but a restart plays only until the tutorial has
// moved a step on from where it resumed (a restore that goes wrong shows there), and two tests share them
// out: each test plays the whole fresh game first, and that game costs as much as all the shortened
// restarts together. The plain tree plays each restart to the tutorial's end.
constexpr int kShares = kSanitizerBuild ? 2 : 6;
class CutPointRestarts : public CutPointTest, public ::testing::WithParamInterface<int> {};

TEST_P(CutPointRestarts, EveryFrameOfAFreshGameLeavesAStateThatPlaysOn) {
    ASSERT_NO_FATAL_FAILURE(Record());

    // Restarted from the first and the last state of each stretch with the same saved step and the starting
    // cash taken or not (the moments just after a step was saved and just before the next one is): the
    // starting cash lies there only if it was never taken, and the bot finishes the tutorial with the money
    // balanced and the cash taken once in all.
    std::vector<std::size_t> restarts;
    auto stretch = [&](std::size_t i) {
        return std::pair(IntIn(cuts_[i].saved, game::SavedKeys::kTutorialIndex, 0),
                         cuts_[i].startingCash > 0);
    };
    for (std::size_t i = 0; i < cuts_.size(); ++i)
        if (i == 0 || i + 1 == cuts_.size() || stretch(i - 1) != stretch(i) || stretch(i + 1) != stretch(i))
            restarts.push_back(i);
    if (GetParam() == 0)
        std::printf("%d cut points, %zu distinct saved states, %zu restarts\n", recorded_, cuts_.size(),
                    restarts.size());
    for (std::size_t r = static_cast<std::size_t>(GetParam()); r < restarts.size(); r += kShares) {
        const Cut& cut = cuts_[restarts[r]];
        const std::uint64_t seed = kSeed + static_cast<std::uint64_t>(cut.frame);
        SCOPED_TRACE("stopped after frame " + std::to_string(cut.frame) + ", restarted with seed " +
                     std::to_string(seed) + ", saved:\n" + Render(cut.saved));
        auto game = Restart(cut, seed);
        game->Frame();
        EXPECT_EQ(Money(), IntIn(cut.saved, game::SavedKeys::kMoney, 0));
        EXPECT_EQ(game->world().FindObject("StartingCash") != nullptr, cut.startingCash == 0);
        const int goal = kSanitizerBuild ? std::min(TutorialController::ActiveIndex() + 1,
                                                    TutorialController::kFinishedIndex)
                                         : TutorialController::kFinishedIndex;
        for (int frames = 0; frames < kFinishFrames; ++frames) {
            if (TutorialController::ActiveIndex() >= goal) break;
            game->Frame();
        }
        EXPECT_GE(TutorialController::ActiveIndex(), goal)
            << "stuck at step " << TutorialController::ActiveIndex() << " with money " << Money();
        EXPECT_LE(cut.startingCash + game::MoneyLedger::startingCash, kStartingCash);
        EXPECT_EQ(LedgerCheck::Differences(game->world()), std::vector<std::string>());
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, CutPointRestarts, ::testing::Range(0, kShares));

}  // namespace
}  // namespace app
