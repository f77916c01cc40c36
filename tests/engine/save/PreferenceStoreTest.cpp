/*
 * Runs one set of tests against each PreferenceStore implementation in a table, then checks the
 * process-wide current store. The fixture calls the factory in StoreKind with a fresh folder, and
 * the tests see only the interface, so a difference between the stores shows up as a failure under
 * one name. A new row in the table puts another implementation under the same tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/save/MemoryPreferenceStore.h"
#include "engine/save/PreferenceStore.h"
#include "engine/save/SaveTestSupport.h"
#include "engine/save/SqlitePreferenceStore.h"

namespace eng::test {
namespace {

struct StoreKind {
    const char* name;
    std::function<std::shared_ptr<PreferenceStore>(const std::filesystem::path& folder)> make;
};

const StoreKind kStoreKinds[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_shared<MemoryPreferenceStore>(); }},
    {"Sqlite",
     [](const std::filesystem::path& folder) -> std::shared_ptr<PreferenceStore> {
         return SqlitePreferenceStore::Open(folder / "save.db");
     }},
};

// The same behaviour from every implementation.
class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().make(folder.path());
        // A fatal failure in SetUp skips the test body, so the tests may use the store without a
        // null check.
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store and so destroyed after it: the database is closed before its
    // folder is removed.
    TempFolder folder;
    std::shared_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreContract, EveryKindRoundTripsAndAMissingKeyGivesTheDefault) {
    EXPECT_FALSE(store->HasKey("moneyCount"));
    EXPECT_EQ(store->GetInt("moneyCount", 55), 55);
    EXPECT_EQ(store->GetFloat("speed", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("name", "nobody"), "nobody");

    WriteSamples(*store);
    ExpectSamples(*store);
    // Only moneyCount and MoneyCount were written, so this spelling would be found only if keys
    // ignored case.
    EXPECT_FALSE(store->HasKey("moneycount"));
    EXPECT_EQ(store->GetInt("neverWritten", -3), -3);
}

// A stored 1.5 is not converted to 1 on an int read: the kind must match, or the default comes
// back. The last write sets the kind.
TEST_P(PreferenceStoreContract, AKeyHoldsOneKindAndAnotherKindReplacesIt) {
    store->SetInt("k", 5);
    store->SetFloat("k", 1.5f);
    EXPECT_EQ(store->GetFloat("k", 0.0f), 1.5f);
    EXPECT_EQ(store->GetInt("k", -1), -1);  // read under another kind: the caller's default
    store->SetString("k", "text");
    EXPECT_EQ(store->GetString("k", ""), "text");
    EXPECT_EQ(store->GetFloat("k", 9.0f), 9.0f);
    store->SetInt("k", 6);
    EXPECT_EQ(store->GetInt("k", -1), 6);
    EXPECT_EQ(store->GetString("k", "none"), "none");
}

TEST_P(PreferenceStoreContract, DeleteKeyRemovesOneEntryAndDeleteAllRemovesEvery) {
    WriteSamples(*store);
    store->DeleteKey("speed");
    // Deleting a key that was never written does nothing.
    store->DeleteKey("neverWritten");
    EXPECT_FALSE(store->HasKey("speed"));
    EXPECT_EQ(store->GetFloat("speed", -1.0f), -1.0f);
    for (const auto& s : Samples())
        if (s.key != "speed") ExpectSample(*store, s);

    store->DeleteAll();
    for (const auto& s : Samples()) EXPECT_FALSE(store->HasKey(s.key)) << s.key;
    store->SetInt("moneyCount", 1);  // still usable after a clear
    EXPECT_EQ(store->GetInt("moneyCount", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::ValuesIn(kStoreKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentPreferenceStore, IsInMemoryUntilOneIsInstalledAndNullPutsBackAnEmptyOne) {
    // The current store outlives a test, so start from an empty one whatever ran before.
    PreferenceStore::SetCurrent(nullptr);
    PreferenceStore::Current().SetInt("early", 1);
    EXPECT_EQ(PreferenceStore::Current().GetInt("early", 0), 1);

    auto installed = std::make_shared<MemoryPreferenceStore>();
    PreferenceStore::SetCurrent(installed);
    EXPECT_EQ(&PreferenceStore::Current(), installed.get());
    PreferenceStore::Current().SetInt("moneyCount", 2);
    EXPECT_EQ(installed->GetInt("moneyCount", 0), 2);

    PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(installed.use_count(), 1);  // released, so a file-backed store would close its file
    EXPECT_FALSE(PreferenceStore::Current().HasKey("moneyCount"));
    // The value went into the first in-memory store; null brings a new one, not that one.
    EXPECT_FALSE(PreferenceStore::Current().HasKey("early"));
}

}  // namespace
}  // namespace eng::test
