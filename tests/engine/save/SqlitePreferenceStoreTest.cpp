#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "engine/EngineTestSupport.h"
#include "engine/save/SaveTestSupport.h"
#include "engine/save/SqlitePreferenceStore.h"

namespace eng::test {
namespace {
namespace fs = std::filesystem;

// Output of the sqlite3 command-line tool, or nothing when it is not installed.
std::optional<std::string> RunSqliteTool(const fs::path& file, const std::string& sql) {
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) return std::nullopt;
    // The shell sees the path in single quotes and the statement in double quotes, so neither may
    // contain its own kind of quote.
    const std::string command = "sqlite3 '" + file.string() + "' \"" + sql + "\"";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
    return out;
}

// The moved-aside copies of save.db in the folder, each named without its "-wal"/"-shm" suffix.
std::vector<fs::path> MovedAside(const fs::path& folder) {
    // Group 1 is the name of the copy: eight digits, six digits and, when names clash, a number.
    // The suffix of a side file stays outside the group.
    static const std::regex name(R"((save\.db\.corrupt-\d{8}-\d{6}(-\d+)?)(-wal|-shm)?)");
    // A database and its side files share one group 1, so the set counts them as one copy and
    // sorts the copies by name.
    std::set<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name)) found.insert(folder / match[1].str());
    }
    return {found.begin(), found.end()};
}

// Opens with the commits made inline, so that each test sees a commit's outcome (its error, the file's
// contents) as soon as Commit returns; the writer thread has tests of its own.
SqlitePreferenceStore::OpenOptions Inline(std::function<bool(const fs::path&)> writable = {}) {
    SqlitePreferenceStore::OpenOptions options;
    options.writable = std::move(writable);
    options.writerThread = false;
    return options;
}

class SqliteStore : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> Open() { return SqlitePreferenceStore::Open(file, Inline()); }
    TempFolder folder;
    const fs::path file = folder.path() / "data" / "save.db";  // the data folder does not exist yet
    LogCapture log;
};

TEST_F(SqliteStore, EveryValueAndEveryDeletionSurvivesAReopen) {
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        WriteSamples(*store);
        store->DeleteKey("name");
    }
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        for (const auto& s : Samples())
            if (s.key != "name") ExpectSample(*store, s);
        EXPECT_FALSE(store->HasKey("name"));
        store->DeleteAll();
    }
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (const auto& s : Samples()) EXPECT_FALSE(store->HasKey(s.key)) << s.key;
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SqliteStore, WritesSurviveTheAppBeingKilledWithoutAFlush) {
    const fs::path copy = folder.path() / "killed" / "save.db";
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        WriteSamples(*store);
        store->Commit();
        // The files as a killed process leaves them: the journal not yet folded into the database.
        fs::create_directories(copy.parent_path());
        for (const char* suffix : {"", "-wal"}) fs::copy_file(file.string() + suffix, copy.string() + suffix);
    }
    auto store = SqlitePreferenceStore::Open(copy);
    ASSERT_NE(store, nullptr);
    ExpectSamples(*store);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SqliteStore, TheSqliteToolReadsEachCommitAtOnce) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("moneyCount", 120);
    store->SetFloat("speed", 2.5f);
    store->SetString("name", "Ana");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
    const std::string rows = "SELECT key, kind, coalesce(ival, fval, sval) FROM prefs ORDER BY key";
    auto out = RunSqliteTool(file, rows);
    if (!out) GTEST_SKIP() << "the sqlite3 tool is not installed";
    EXPECT_EQ(*out, "");  // the frame is not over: nothing of it is in the file yet
    EXPECT_EQ(store->GetInt("moneyCount", 0), 120);  // while the game reads what it wrote
    store->Commit();
    // The store stays open and unflushed: what the tool sees was committed by the one call.
    EXPECT_EQ(RunSqliteTool(file, rows), "moneyCount|int|120\nname|string|Ana\nspeed|float|2.5\n");
    EXPECT_EQ(RunSqliteTool(file, "PRAGMA journal_mode"), "wal\n");
}

TEST_F(SqliteStore, KeysAndValuesNeverChangeWhatTheSqlDoes) {
    // Each text closes a quoted string and goes on as SQL. Used as key and as value, it must be
    // stored as plain text.
    const std::string keys[] = {"x'); DROP TABLE prefs; --", "x' OR '1'='1", "\"; DELETE FROM prefs; --"};
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("moneyCount", 5);
        for (const auto& k : keys) store->SetString(k, k);
        store->DeleteKey(keys[1]);  // a delete by concatenated SQL would match every row
    }
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("moneyCount", 0), 5);
    EXPECT_EQ(store->GetString(keys[0], ""), keys[0]);
    EXPECT_EQ(store->GetString(keys[2], ""), keys[2]);
    EXPECT_FALSE(store->HasKey(keys[1]));
    EXPECT_TRUE(MovedAside(file.parent_path()).empty());  // the table was whole, not rebuilt
    EXPECT_TRUE(log.errors.empty());
}

// A bad file on disk: which files to lay down (by suffix: "" for the database, "-wal", "-shm").
struct BadFile {
    const char* name;
    // Writes the files and returns the bytes of each by suffix, which the test compares with the
    // moved copies.
    std::function<std::map<std::string, std::string>(const fs::path& file)> make;
};

// 6900 bytes of text with a journal beside it: both must move, or the fresh database would find a
// journal that is not its own.
std::map<std::string, std::string> Garbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += "this is not a database ";
    WriteBytes(file, bytes);
    WriteBytes(fs::path(file.string() + "-wal"), "not a journal either");
    return {{"", bytes}, {"-wal", "not a journal either"}};
}

// 200 rows of 200 characters spread the data over many pages, so cutting the file in half leaves
// the header in place while later pages are missing. The store closes before the cut, so its
// journal is already folded in.
std::map<std::string, std::string> Truncated(const fs::path& file) {
    {
        auto store = SqlitePreferenceStore::Open(file);
        for (int i = 0; i < 200; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        store->SetInt("moneyCount", 999);
    }
    fs::resize_file(file, fs::file_size(file) / 2);
    return {{"", ReadBytes(file)}};
}

// A journal without a database. The map has no entry for the database itself, since there is none
// to compare.
std::map<std::string, std::string> OrphanedJournal(const fs::path& file) {
    WriteBytes(fs::path(file.string() + "-wal"), "frames of some earlier file");
    return {{"-wal", "frames of some earlier file"}};
}

// A sound SQLite file that belongs to something else: it has a scores table and no prefs table. It
// must be moved aside, not extended.
std::map<std::string, std::string> ForeignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('ana', 3)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return {{"", ReadBytes(file)}};
}

// A prefs table laid out otherwise than the saved state's; the game can neither read nor write it.
std::map<std::string, std::string> PrefsTable(const fs::path& file, const char* create) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, create, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return {{"", ReadBytes(file)}};
}

const BadFile kBadFiles[] = {
    {"Garbage", Garbage},
    {"Truncated", Truncated},
    {"OrphanedJournal", OrphanedJournal},
    {"ForeignDatabase", ForeignDatabase},
    {"PrefsWithOtherColumns",
     [](const fs::path& f) {
         return PrefsTable(f,
                           "CREATE TABLE prefs(name TEXT PRIMARY KEY, value); INSERT INTO prefs "
                           "VALUES('moneyCount', 120)");
     }},
    {"PrefsWithoutItsKey",  // rewriting a key would add a row beside the old one
     [](const fs::path& f) {
         return PrefsTable(f,
                           "CREATE TABLE prefs(key TEXT, kind TEXT, ival INTEGER, fval REAL, sval TEXT); "
                           "INSERT INTO prefs VALUES('moneyCount', 'int', 120, NULL, NULL)");
     }},
    {"PrefsAView",
     [](const fs::path& f) {
         return PrefsTable(f,
                           "CREATE VIEW prefs(key, kind, ival, fval, sval) AS SELECT 'moneyCount', 'int', "
                           "120, NULL, NULL");
     }},
};

// SqliteStore already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SqliteStoreBadFile : public SqliteStore, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteStoreBadFile, IsMovedAsideWholeAndAFreshStoreTakesOver) {
    fs::create_directories(file.parent_path());
    const auto original = GetParam().make(file);
    // Truncated opens a store while it prepares the file; only errors from here on count.
    log.errors.clear();

    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("moneyCount"));
        // One error for the whole move, however many files went with it.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("moved"), std::string::npos) << log.errors[0];
        store->SetInt("moneyCount", 7);
    }
    const auto moved = MovedAside(file.parent_path());
    ASSERT_EQ(moved.size(), 1u);
    // Side files keep their suffix after the new name, so each is compared byte for byte with what
    // was laid down.
    for (const auto& [suffix, bytes] : original)
        EXPECT_EQ(ReadBytes(moved[0].string() + suffix), bytes) << "side file \"" << suffix << "\"";

    auto store = Open();  // the fresh file is sound and keeps what was written to it
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("moneyCount", 0), 7);
    EXPECT_EQ(log.errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteStoreBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, ASecondBadFileNeverReplacesAnEarlierMovedAsideCopy) {
    fs::create_directories(file.parent_path());
    const std::string contents[] = {std::string(5000, 'a'), std::string(5000, 'b'), std::string(5000, 'c')};
    for (const auto& bytes : contents) {  // quicker than a second, so the names clash on the timestamp
        WriteBytes(file, bytes);
        // The store is a temporary and closes at the end of the statement, so the next round
        // overwrites a closed file.
        ASSERT_NE(Open(), nullptr);
    }
    const auto moved = MovedAside(file.parent_path());
    ASSERT_EQ(moved.size(), 3u);
    std::vector<std::string> kept;
    for (const auto& path : moved) kept.push_back(ReadBytes(path));
    // The copies come back in order of name, which need not be the order they were made in, so the
    // contents are sorted before the comparison.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, std::vector<std::string>(std::begin(contents), std::end(contents)));
}

// Another connection holding the write lock makes every write fail, as a full disk would; other statements
// take other locks.
class WriteLock {
public:
    explicit WriteLock(const fs::path& file, const char* sql = "BEGIN IMMEDIATE") {
        sqlite3_open(file.c_str(), &db_);
        ok_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() { Release(); }
    bool ok() const { return ok_; }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

TEST_F(SqliteStore, AFailedWriteLogsOnceKeepsTheValueAndReachesTheFileLater) {
    const std::pair<const char*, std::function<void(SqlitePreferenceStore&)>> recoveries[] = {
        {"on flush", [](SqlitePreferenceStore& s) { s.Flush(); }},
        {"on the next commit",
         [](SqlitePreferenceStore& s) {
             s.SetInt("later", 1);
             s.Commit();
         }},
    };
    for (const auto& [name, recover] : recoveries) {
        SCOPED_TRACE(name);
        fs::remove_all(file.parent_path());
        log.errors.clear();
        {
            auto store = Open();
            ASSERT_NE(store, nullptr);
            store->SetInt("moneyCount", 1);
            store->SetInt("old", 1);
            WriteLock lock(file);
            ASSERT_TRUE(lock.ok());
            store->SetInt("moneyCount", 2);
            store->SetString("name", "Ana");
            store->DeleteKey("old");
            store->Commit();
            store->SetInt("moneyCount", 2);
            store->Commit();
            EXPECT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(store->GetInt("moneyCount", 0), 2);  // the game keeps playing with what it saved
            EXPECT_EQ(store->GetString("name", ""), "Ana");
            EXPECT_FALSE(store->HasKey("old"));
            lock.Release();
            recover(*store);
        }
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("moneyCount", 0), 2);
        EXPECT_EQ(store->GetString("name", ""), "Ana");
        EXPECT_FALSE(store->HasKey("old"));
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST_F(SqliteStore, AClearThatFailsIsRedoneWhenTheFileIsWritableAgain) {
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        WriteSamples(*store);
        WriteLock lock(file);
        ASSERT_TRUE(lock.ok());
        store->DeleteAll();
        store->SetInt("afterClear", 1);
        store->Commit();
        EXPECT_EQ(log.errors.size(), 1u);
        lock.Release();
        store->Flush();
    }
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (const auto& s : Samples()) EXPECT_FALSE(store->HasKey(s.key)) << s.key;
    EXPECT_EQ(store->GetInt("afterClear", 0), 1);
}

TEST_F(SqliteStore, WithoutAWritableFileTheGameGetsAnInMemoryStore) {
    struct Case {
        const char* name;
        fs::path file;
        std::function<void()> prepare;
    };
    const fs::path blocker = folder.path() / "blocker";
    const fs::path locked = folder.path() / "locked";
    const fs::path link = folder.path() / "linked" / "save.db";
    const fs::path missingTarget = folder.path() / "card" / "save.db";
    const Case cases[] = {
        {"the folder is a file", blocker / "save.db", [&] { WriteBytes(blocker, "keep me"); }},
        {"the folder is read-only", locked / "save.db",
         [&] {
             fs::create_directories(locked);
             fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
         }},
        {"the file is a link to a file that is not there", link,
         [&] {
             fs::create_directories(link.parent_path());
             fs::create_symlink(missingTarget, link);
         }},
    };
    // Root writes into a read-only folder anyway: the store asks whether this user could.
    SqlitePreferenceStore::OpenOptions options;
    options.writable = [&](const fs::path& p) { return p != locked && ::access(p.c_str(), W_OK) == 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        log.errors.clear();
        EXPECT_EQ(SqlitePreferenceStore::Open(c.file, options), nullptr);
        EXPECT_FALSE(log.errors.empty());
        auto store = OpenPreferenceStoreOrMemory(c.file, options);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->saveStatus(), SaveStatus::MemoryOnly);  // the game tells the player
        store->SetInt("moneyCount", 3);
        EXPECT_EQ(store->GetInt("moneyCount", 0), 3);
        EXPECT_FALSE(fs::exists(c.file));
    }
    EXPECT_EQ(ReadBytes(blocker), "keep me");
    EXPECT_TRUE(fs::is_symlink(link));  // the link is not moved aside or replaced
    EXPECT_FALSE(fs::exists(missingTarget.parent_path()));
}

// A saved game with some progress, closed cleanly.
void SaveProgress(const fs::path& file) {
    // ASSERT_NE needs a function that returns void, and a failure leaves only this helper, not the
    // test.
    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("moneyCount", 120);
    store->SetInt("SpeedupgradeIndex", 2);
    store->SetString("name", "Ana");
}

TEST_F(SqliteStore, ASoundFileThatCannotBeWrittenIsPlayedFromMemoryAndNeverTouched) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> writable;
    };
    const fs::path data = file.parent_path();
    const Case cases[] = {
        {"the file is read-only", [&](const fs::path& p) { return p != file; }},
        {"the folder is read-only", [&](const fs::path& p) { return p != data; }},
        {"the system is asked", {}},  // a user without root: mode 444 on the file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        SaveProgress(file);
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (!c.writable && ::access(file.c_str(), W_OK) == 0) continue;  // root: the seams above stand in
        const std::string before = ReadBytes(file);
        log.errors.clear();
        {
            auto store = SqlitePreferenceStore::Open(file, Inline(c.writable));
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->readOnly());
            EXPECT_EQ(store->saveStatus(), SaveStatus::ReadOnly);
            EXPECT_EQ(store->GetInt("moneyCount", 0), 120);  // the progress the player made
            EXPECT_EQ(store->GetString("name", ""), "Ana");
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find("cannot be written"), std::string::npos) << log.errors[0];
            store->SetInt("moneyCount", 500);  // play goes on from memory
            store->DeleteAll();
            store->SetInt("moneyCount", 7);
            store->Flush();
            EXPECT_EQ(store->GetInt("moneyCount", 0), 7);
            EXPECT_EQ(log.errors.size(), 1u);
        }
        EXPECT_TRUE(MovedAside(data).empty());
        EXPECT_EQ(ReadBytes(file), before);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("moneyCount", 0), 120);
    }
}

TEST_F(SqliteStore, AFileAnotherProgramHoldsIsLoadedAndWritesWaitUntilItIsFree) {
    SaveProgress(file);
    WriteLock lock(file);
    ASSERT_TRUE(lock.ok());
    log.errors.clear();
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->readOnly());
        EXPECT_EQ(store->GetInt("moneyCount", 0), 120);
        store->SetInt("moneyCount", 130);
        store->Commit();
        store->SetInt("moneyCount", 140);
        store->Commit();
        EXPECT_TRUE(store->hasPending());
        EXPECT_EQ(store->saveStatus(), SaveStatus::Pending);
        EXPECT_EQ(store->GetInt("moneyCount", 0), 140);
        EXPECT_EQ(log.errors.size(), 1u);  // said once, not per write
        lock.Release();
        store->Flush();  // the game going to the background
        EXPECT_FALSE(store->hasPending());
        EXPECT_EQ(store->saveStatus(), SaveStatus::Saving);
    }
    EXPECT_TRUE(MovedAside(file.parent_path()).empty());
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("moneyCount", 0), 140);
    EXPECT_EQ(store->GetString("name", ""), "Ana");
}

// Another program keeping the whole file to itself, so that it cannot even be read. A rollback journal: an
// exclusive transaction left open. A write-ahead journal: the exclusive locking mode, which keeps the lock
// of its first write after the commit.
const char* ReadLockSql(bool wal) {
    return wal ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"
               : "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE";
}

// A saved game that another program locks when the game starts: the game tries a few times and either gets
// the progress or plays from memory and never touches the file.
TEST_F(SqliteStore, AFileLockedAtStartIsTriedAgainAndNeverReplaced) {
    struct Case {
        const char* name;
        bool wal;
        int releaseBefore;  // the try before which the other program lets go; 0 for never
    };
    const Case cases[] = {
        {"a rollback journal, let go after a while", false, 3},
        {"a rollback journal, held throughout", false, 0},
        {"a write-ahead journal, let go after a while", true, 2},
        {"a write-ahead journal, held throughout", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        SaveProgress(file);
        auto lock = std::make_unique<WriteLock>(file, ReadLockSql(c.wal));
        ASSERT_TRUE(lock->ok());
        std::map<std::string, std::string> before;
        for (const char* suffix : {"", "-journal", "-wal"})
            if (fs::exists(file.string() + suffix)) before[suffix] = ReadBytes(file.string() + suffix);
        log.errors.clear();
        std::vector<int> tries;
        SqlitePreferenceStore::OpenOptions options;
        options.lockAttempts = 4;
        options.lockWaitMs = 20;  // each try: the tries, not the time, decide what happens
        options.beforeRetry = [&](int attempt) {
            tries.push_back(attempt);
            if (attempt == c.releaseBefore) lock->Release();
        };
        {
            auto store = SqlitePreferenceStore::Open(file, options);
            ASSERT_NE(store, nullptr);
            if (c.releaseBefore) {
                EXPECT_EQ(tries.size(), static_cast<std::size_t>(c.releaseBefore - 1));
                EXPECT_EQ(store->saveStatus(), SaveStatus::Saving);
                EXPECT_EQ(store->GetInt("moneyCount", 0), 120);
                EXPECT_TRUE(log.errors.empty());
                store->SetInt("moneyCount", 125);
                continue;
            }
            EXPECT_EQ(tries, (std::vector<int>{2, 3, 4}));
            EXPECT_TRUE(store->locked());
            EXPECT_EQ(store->saveStatus(), SaveStatus::Locked);
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find("locked"), std::string::npos) << log.errors[0];
            EXPECT_FALSE(store->HasKey("moneyCount"));  // nothing could be read
            store->SetInt("moneyCount", 5);             // play goes on from memory
            EXPECT_EQ(store->GetInt("moneyCount", 0), 5);
            store->DeleteAll();
            store->Flush();
            lock->Release();  // even let go now, the file is not written by this run
            store->SetInt("moneyCount", 6);
        }
        for (const auto& [suffix, bytes] : before)
            EXPECT_EQ(ReadBytes(file.string() + suffix), bytes) << suffix;
        EXPECT_TRUE(MovedAside(file.parent_path()).empty());
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("moneyCount", 0), c.releaseBefore ? 125 : 120);
        EXPECT_EQ(store->GetString("name", ""), "Ana");
    }
}

// Paths that are not a plain file: opening a pipe to read waits for a writer for ever, a device never ends.
TEST_F(SqliteStore, APathThatIsNotARegularFileIsLeftAloneAndTheGamePlaysFromMemory) {
    struct Case {
        const char* name;
        const char* suffix;  // the file laid down: the database or a side file
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a pipe", "", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a pipe as the journal", "-wal",
         [](const fs::path& p) {
             SaveProgress(p.string().substr(0, p.string().size() - 4));
             ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         }},
        {"a folder", "", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a link to a device", "", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        const fs::path odd = file.string() + c.suffix;
        c.make(odd);
        const auto type = fs::symlink_status(odd).type();
        log.errors.clear();
        EXPECT_EQ(SqlitePreferenceStore::Open(file), nullptr);
        ASSERT_FALSE(log.errors.empty());
        EXPECT_NE(log.errors[0].find("not a regular file"), std::string::npos) << log.errors[0];
        auto store = OpenPreferenceStoreOrMemory(file);
        EXPECT_EQ(store->saveStatus(), SaveStatus::MemoryOnly);
        store->SetInt("moneyCount", 3);
        EXPECT_EQ(store->GetInt("moneyCount", 0), 3);
        EXPECT_EQ(fs::symlink_status(odd).type(), type);  // neither moved aside nor replaced
        EXPECT_TRUE(MovedAside(file.parent_path()).empty());
    }
}

TEST_F(SqliteStore, PendingValuesReachTheFileWhenTheStoreCloses) {
    SaveProgress(file);
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        WriteLock lock(file);
        ASSERT_TRUE(lock.ok());
        store->SetInt("moneyCount", 150);
        EXPECT_TRUE(store->hasPending());
        // Released before the block ends, so the closing store finds the file free and writes 150
        // without a Flush.
        lock.Release();
    }  // the program exits
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("moneyCount", 0), 150);
}

// The transactions that reached the file, as the writer told them, and the threads that wrote them.
struct Transactions {
    void Watch(SqlitePreferenceStore& store) {
        store.WatchCommits([this](const SqlitePreferenceStore::Changes& changes, bool reached) {
            std::lock_guard lock(mutex);
            if (reached) written.push_back(changes);
            threads.insert(std::this_thread::get_id());
        });
    }
    std::mutex mutex;
    std::vector<SqlitePreferenceStore::Changes> written;
    std::set<std::thread::id> threads;
};

std::optional<std::int32_t> IntIn(const SqlitePreferenceStore::Changes& changes, const std::string& key) {
    const auto entry = changes.entries.find(key);
    if (entry == changes.entries.end() || !entry->second) return std::nullopt;
    return std::get<std::int32_t>(*entry->second);
}

TEST_F(SqliteStore, EachFrameIsWrittenWholeInOrderAndOffTheMainThreadWhenThereIsOne) {
    for (const bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "writer thread" : "inline");
        fs::remove_all(file.parent_path());
        SqlitePreferenceStore::OpenOptions options;
        options.writerThread = thread;
        Transactions seen;
        constexpr int kFrames = 60;
        {
            auto store = SqlitePreferenceStore::Open(file, options);
            ASSERT_NE(store, nullptr);
            seen.Watch(*store);
            // Each frame pays one more into a construction and takes ten from the money; every seventh frame
            // also clears a pile, which only that frame's transaction may show gone.
            for (int frame = 1; frame <= kFrames; ++frame) {
                store->SetInt("moneyCount", 1000 - 10 * frame);
                store->SetInt("paid", frame);
                store->SetInt("pile", frame % 7 == 0 ? 0 : frame);
                store->Commit();
            }
            store->Flush();
            EXPECT_FALSE(store->hasPending());
        }
        ASSERT_FALSE(seen.written.empty());
        std::int32_t lastPaid = 0;
        for (const auto& changes : seen.written) {  // one frame, or frames that piled up merged into the last
            const std::int32_t paid = IntIn(changes, "paid").value_or(-1);
            EXPECT_EQ(IntIn(changes, "moneyCount"), 1000 - 10 * paid);
            EXPECT_EQ(IntIn(changes, "pile"), paid % 7 == 0 ? 0 : paid);
            EXPECT_GT(paid, lastPaid);
            lastPaid = paid;
        }
        EXPECT_EQ(lastPaid, kFrames);
        // Where no thread can start (a web build), the store asked for one saves inline all the same.
        const bool offTheMainThread = thread && kSaveWriterThread;
        EXPECT_EQ(seen.threads.count(std::this_thread::get_id()), offTheMainThread ? 0u : 1u);
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("moneyCount", 0), 1000 - 10 * kFrames);
        EXPECT_EQ(store->GetInt("paid", 0), kFrames);
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SqliteStore, FramesCommittedWhileTheFileIsHeldAreWrittenAsOneOnceItIsFree) {
    SaveProgress(file);
    SqlitePreferenceStore::OpenOptions options;  // the writer thread, as in the game
    Transactions seen;
    {
        auto store = SqlitePreferenceStore::Open(file, options);
        ASSERT_NE(store, nullptr);
        seen.Watch(*store);
        WriteLock lock(file);
        ASSERT_TRUE(lock.ok());
        for (int frame = 1; frame <= 3; ++frame) {
            store->SetInt("moneyCount", 120 + frame);
            if (frame == 2) store->DeleteKey("name");
            store->Commit();
        }
        EXPECT_TRUE(store->hasPending());
        EXPECT_EQ(store->GetInt("moneyCount", 0), 123);
        lock.Release();
        store->Flush();
        EXPECT_FALSE(store->hasPending());
    }
    ASSERT_FALSE(seen.written.empty());
    EXPECT_EQ(IntIn(seen.written.back(), "moneyCount"), 123);
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("moneyCount", 0), 123);
    EXPECT_FALSE(store->HasKey("name"));
}

}  // namespace
}  // namespace eng::test
