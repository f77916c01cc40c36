/*
 * Checks how SaveSystemManager stores and reads game state, from the exact key names to the switch
 * that turns saving off. One table lists the keys with the value to write, and the helpers that
 * write and read it back are shared by several tests. The calls go through static functions to
 * whichever PreferenceStore is current, so a test can swap that store and repeat the same checks
 * on an SQLite file. The remaining tests cover how single kinds of value are converted, refused or
 * cleared.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/save/SqlitePreferenceStore.h"
#include "game/GameTestSupport.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"

namespace game::test {
namespace {

using SSM = SaveSystemManager;

// Selects the overload of SaveField and LoadField, which is decided by the type of the value or of
// the default passed in.
enum class Kind { Int, Bool };
struct KeyCase {
    // Built by the functions and constants in SavedKeys, so a change to them shows up as a
    // difference from the literal in stored.
    std::string key;
    const char* stored;  // the key as the saved state holds it, spelt out
    Kind kind;
    int written;  // bools: 0 or 1
};

// Every key of the saved state, formed the way its owner forms it.
std::vector<KeyCase> AllKeys() {
    using namespace SavedKeys;
    // Written values differ from the defaults used when reading them back, -5 for integers and
    // false for bools, so a lost entry cannot pass as a correct one. A key added to SavedKeys
    // needs a row here to be covered.
    return {
        {kMoney, "moneyCount", Kind::Int, 420},
        {Resource("Wood"), "Wood", Kind::Int, 7},
        {Upgrade("Speed"), "SpeedupgradeIndex", Kind::Int, 2},
        {kTutorialIndex, "activeTutorialIndex", Kind::Int, 9},
        {ConstructionUnlocked("Lane2Construction"), "Lane2Constructionunlocked", Kind::Bool, 1},
        {ConstructionPaid("Lane2Construction"), "Lane2ConstructionconstructionHaveItems", Kind::Int, 150},
        {kUnlockLevelIndex, "unlockLevelIndex", Kind::Int, 3},
        {kMoneyCountExchange, "MoneyCountExchange", Kind::Int, 12},
        {MoneyPile("Lane1MoneyPile"), "Lane1MoneyPile", Kind::Int, 500},
        {MoneyInBuyer("Lane1", "GateBuyer"), "Lane1_GateBuyer_moneyInBuyer", Kind::Int, 40},
        {Ceo("CEO"), "CEO_CEO", Kind::Bool, 1},
        {kReachedTrainShow, "ReachedTrainShow", Kind::Bool, 1},
        {kAchama, "achama", Kind::Bool, 1},
        {kReachedDonut, "ReachedDonut", Kind::Bool, 1},
        {kExchangeBuilding, "ExchangeBuilding", Kind::Bool, 1},
        {kReachedPoliceCar2, "ReachedPoliceCar2", Kind::Bool, 1},
    };
}

void WriteAll() {
    for (auto& k : AllKeys()) {
        // Comparing with zero turns the number into a bool and so picks the bool overload; passing
        // k.written itself would use the integer one.
        if (k.kind == Kind::Int)
            SSM::SaveField(k.key, k.written);
        else
            SSM::SaveField(k.key, k.written != 0);
    }
}

// Needs WriteAll to have run on the same saved data. The key is added to each failure because one
// loop covers the whole table.
void ExpectAllRead() {
    for (auto& k : AllKeys()) {
        if (k.kind == Kind::Int)
            EXPECT_EQ(SSM::LoadField(k.key, -5), k.written) << k.key;
        else
            EXPECT_EQ(SSM::LoadField(k.key, false), k.written != 0) << k.key;
    }
}

class SavedState : public GameTest {};

TEST_F(SavedState, EveryKeyReadsItsDefaultOnAFreshStoreAndWhatWasWrittenAfter) {
    // On an empty store the caller's default must come back. Bools use true here, the opposite of
    // the default in ExpectAllRead, so a fixed false would be noticed.
    for (auto& k : AllKeys()) {
        if (k.kind == Kind::Int)
            EXPECT_EQ(SSM::LoadField(k.key, -5), -5) << k.key;
        else
            EXPECT_TRUE(SSM::LoadField(k.key, true)) << k.key;
    }
    WriteAll();
    ExpectAllRead();
}

TEST_F(SavedState, EveryKeyIsStoredUnderTheNameOfTheSavedStateFormat) {
    // A file written by an earlier version must still be read: the names are spelt out, not formed again.
    WriteAll();
    for (auto& k : AllKeys()) {
        EXPECT_EQ(k.key, k.stored);
        EXPECT_TRUE(store->HasKey(k.stored)) << k.stored;
    }
    // Equal sizes show that no two keys share an entry, which would make the store smaller, and
    // that saving leaves no extra entries behind.
    EXPECT_EQ(store->entries().size(), AllKeys().size());
}

TEST_F(SavedState, EveryKeySurvivesAReopenOfTheSqliteStore) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    // Removing it first clears what an aborted run with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("cp-keys-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        eng::PreferenceStore::SetCurrent(eng::OpenPreferenceStoreOrMemory(dir / "save.db"));
        WriteAll();
        // Drops the first store before the file is opened again, so the values read afterwards
        // have to come from disk.
        eng::PreferenceStore::SetCurrent(nullptr);
    }
    eng::PreferenceStore::SetCurrent(eng::OpenPreferenceStoreOrMemory(dir / "save.db"));
    ExpectAllRead();
    // The store is let go before its directory is deleted.
    eng::PreferenceStore::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(SavedState, BoolsAreIntegersAndAnyNonZeroIsTrue) {
    SSM::SaveField("flag", true);
    // The default 5 is an int, so this reads the entry as an integer and shows that true was
    // stored as 1.
    EXPECT_EQ(SSM::LoadField("flag", 5), 1);
    EXPECT_TRUE(SSM::LoadField("flag", false));
    SSM::SaveField("flag", 7);
    EXPECT_TRUE(SSM::LoadField("flag", false));
    SSM::SaveField("flag", 0);
    EXPECT_FALSE(SSM::LoadField("flag", true));
}

TEST_F(SavedState, VectorsUseOneFloatPerComponent) {
    SSM::SaveField("spot", eng::Vec3(1, 2, 3));
    EXPECT_TRUE(store->HasKey("spot_x") && store->HasKey("spot_y") && store->HasKey("spot_z"));
    EXPECT_FALSE(store->HasKey("spot"));
    // A Vec3 was saved, but loading a Vec2 reads just the _x and _y entries: (1, 2, 3) comes back
    // as (1, 2).
    EXPECT_EQ(SSM::LoadField("spot", eng::Vec2(9, 9)), eng::Vec2(1, 2));
    EXPECT_EQ(SSM::LoadField("none", eng::Vec3(4, 5, 6)), eng::Vec3(4, 5, 6));
}

TEST_F(SavedState, TheMasterSwitchOffLeavesTheStoreAloneAndReturnsDefaults) {
    SSM::SaveField("moneyCount", 10);
    SSM::saveSystemEnabled = false;
    SSM::SaveField("moneyCount", 99);
    SSM::SaveField("other", eng::Vec3(1));
    // The store still holds 10, but with the switch off the caller's default 3 is returned without
    // looking there.
    EXPECT_EQ(SSM::LoadField("moneyCount", 3), 3);
    // The switch belongs to the class, not to an object, so it is set back before the store is
    // read again. The 10 that then appears proves that the 99 was dropped, not delayed.
    SSM::saveSystemEnabled = true;
    EXPECT_EQ(SSM::LoadField("moneyCount", 3), 10);
    EXPECT_FALSE(store->HasKey("other_x"));
}

TEST_F(SavedState, OtherKindsAreRefusedWithTheirErrorLines) {
    LogCapture log;
    SSM::SaveField("d", 2.5);  // a double is not one of the stored kinds
    // A refused kind gives a zero value, not the default 2.5 that was passed in.
    EXPECT_EQ(SSM::LoadField("d", 2.5), 0.0);
    EXPECT_EQ(log.errors,
              (std::vector<std::string>{"[SAVE] - Incorrect Data Type!", "[LOAD] - Incorrect Data Type!"}));
    EXPECT_FALSE(store->HasKey("d"));
}

TEST_F(SavedState, ClearAllDataRemovesEverythingEvenWithTheSwitchOff) {
    WriteAll();
    SSM::saveSystemEnabled = false;
    LogCapture log;
    // Clearing ignores the switch, unlike saving and loading. The checks ask the store itself, so
    // they do not depend on the switch either.
    SSM::ClearAllData();
    SSM::saveSystemEnabled = true;
    for (auto& k : AllKeys()) EXPECT_FALSE(store->HasKey(k.key)) << k.key;
    EXPECT_EQ(log.logs, std::vector<std::string>{"All Data Cleared!"});
}

}  // namespace
}  // namespace game::test
