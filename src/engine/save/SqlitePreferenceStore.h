#pragma once
// The saved state on disk: one SQLite file in the game's data folder, each frame's writes committed together
// by a writer thread.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Compat.h"
#include "engine/core/Debug.h"
#include "engine/save/MemoryPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Whether commits and checkpoints run on a thread of their own. Where there are no threads (a web build)
// they run inline in Commit and Flush, through the same code.
inline constexpr bool kSaveWriterThread = kWorkerThreads;

// How the store opens its file (outside the class so that it can be a default argument).
struct SqliteOpenOptions {
    // Whether this user may write a path (the file or its folder); empty asks the system. Root may
    // write anything, so tests stand in for a file that a player's account may not write.
    std::function<bool(const std::filesystem::path&)> writable;
    // A file that another program keeps locked is tried this many times, each try waiting up to
    // `lockWaitMs` for it, before the game gives up on it for this run.
    int lockAttempts = 5;
    int lockWaitMs = 1000;
    // Called before each try after the first (tests let go of their lock here).
    std::function<void(int attempt)> beforeRetry;
    // False runs every commit inline in Commit and Flush (tests, and builds without threads).
    bool writerThread = kSaveWriterThread;
};

// Entries live in the table prefs(key, kind, ival, fval, sval), kind being 'int', 'float' or 'string',
// so `sqlite3 save.db "SELECT * FROM prefs"` shows the saved state. Reads come from a copy loaded at open.
//
// Writes collect until Commit, which hands them to the writer as one transaction: the file only ever holds
// the state at the end of some frame. The writer commits in order and merges what piled up while it was
// busy, so a slow disk costs at most the last fraction of a second, never a frame; the journal's syncs
// (its checkpoints) run on the writer too. A commit never waits long for another program holding the
// file: it stays pending and is retried, together with what comes after it.
class SqlitePreferenceStore : public PreferenceStore {
public:
    using OpenOptions = SqliteOpenOptions;

    // What one transaction writes: the new value of each key, none for a key deleted, after clearing the
    // whole table first when `clearAll` is set.
    struct Changes {
        bool clearAll = false;
        std::map<std::string, std::optional<MemoryPreferenceStore::Value>> entries;

        bool empty() const { return !clearAll && entries.empty(); }
        // These changes followed by `later`, as one.
        void Merge(Changes&& later);
    };
    // Told on the writer thread about each transaction, before it starts (`reached` false) and once it is in
    // the file (`reached` true).
    using CommitWatcher = std::function<void(const Changes& changes, bool reached)>;

    // Opens or creates the file (and its folder). A file that is not a sound saved state is moved aside
    // as "<name>.corrupt-<yyyymmdd-hhmmss>" with its side files and a fresh one is started. A sound file
    // that cannot be written (read-only file or folder) is loaded and never written: the game plays on
    // from memory. A file that another program holds is loaded and written once it is free again; one that
    // it keeps locked against reading through every try is never touched, and the store plays from memory
    // (saveStatus() says Locked). Null, with an error logged, when no usable file can be had (nothing to
    // read, nowhere to write, a link to a file that is not there, or a path that is not a regular file).
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                       const OpenOptions& options = {});
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void SetInt(const std::string& key, std::int32_t value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Hands the writes since the last call to the writer as one transaction.
    void Commit() override;
    // Commits, then waits until the writer has written everything (waiting a little for a busy file) and
    // checkpointed the journal so that the file alone holds it.
    void Flush() override;
    void WatchCommits(CommitWatcher watcher);

    const std::filesystem::path& file() const { return file_; }
    // What the game reads now: every value written, committed or not.
    const MemoryPreferenceStore::Entries& entries() const { return cache_.entries(); }
    // Loaded from a file that this run may not write: changes live in memory only.
    bool readOnly() const { return readOnly_; }
    // Values that are not in the file yet (not committed, not written yet, or the file was busy or failing).
    bool hasPending() const;
    // Another program kept the file locked at open: it was neither read nor written.
    bool locked() const { return locked_; }
    SaveStatus saveStatus() const override;

private:
    // Damaged: the file itself is unsound and may be moved aside. Unreadable: nothing says it is damaged,
    // it just cannot be read here (no permission, missing side files), so it is left alone.
    enum class Outcome { Ok, Busy, Damaged, Unreadable };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit SqlitePreferenceStore(std::filesystem::path file);
    void StartWriter(bool thread);
    // One try at reading an existing (or creating a new) file, with the read-only fallbacks.
    static Outcome TryOpen(const std::filesystem::path& file, std::unique_ptr<SqlitePreferenceStore>& store,
                           bool existed, bool readOnly, int waitMs, std::string& why);
    Outcome Connect(bool readOnly, bool immutable, int waitMs, std::string& why);
    Outcome Failed(std::string& why);
    bool Verify(std::string& why);
    bool SetUpWrites();  // the journal mode, the table and the statements; false while busy or unwritable
    void Disconnect();
    bool Exec(const char* sql, std::string& why);
    bool Load(std::string& why);
    bool CheckColumns(std::string& why);
    bool Prepare(Statement& statement, const char* sql, std::string& why);
    bool Step(
        sqlite3_stmt* statement);  // runs, resets and unbinds; on failure keeps the reason in lastError_

    void Change(const std::string& key);
    // The writer's side: everything below runs on the writer thread once it has started.
    void WriterLoop();
    bool Drain(int busyTimeoutMs, bool checkpoint);  // one transaction of all that is queued
    bool WriteChanges(const Changes& changes);
    bool WriteKey(const std::string& key, const MemoryPreferenceStore::Value* value);
    void Tell(LogType type, std::string message);  // logged by the main thread, at its next commit
    void TellMainThread();                         // main thread: logs what the writer told

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    Statement upsert_, erase_, eraseAll_;
    MemoryPreferenceStore cache_;
    Changes frame_;                      // written since the last commit (main thread)
    bool readOnly_ = false;              // never written: loaded from a file this run may not write
    bool locked_ = false;                // neither read nor written: another program kept the file locked
    bool setUp_ = false;                 // the statements exist; a busy file at open defers them
    bool damaged_ = false;               // the contents were read and are not a sound saved state
    std::atomic<bool> failing_ = false;  // a commit failed and nothing has been written since (writer)
    std::string lastError_;              // (writer)

    // Shared between the main thread and the writer, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // something to do for the writer
    std::condition_variable done_;  // a flush was served
    Changes queued_;                // committed and not yet written
    bool writing_ = false;          // a transaction is under way
    bool stop_ = false;
    int flushesWanted_ = 0, flushesServed_ = 0;
    CommitWatcher watcher_;
    std::vector<std::pair<LogType, std::string>> told_;
    std::thread writer_;
};

// The store the program installs: the SQLite file, or an in-memory store (with an error logged)
// when no file can be used, so the game always runs.
std::shared_ptr<PreferenceStore> OpenPreferenceStoreOrMemory(
    const std::filesystem::path& file, const SqlitePreferenceStore::OpenOptions& options = {});

}  // namespace eng
