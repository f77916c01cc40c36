#include "engine/save/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/Compat.h"
#include "engine/core/Debug.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// A flush (pause, exit) waits this long for a busy file; a frame's commit waits a little, on the writer.
constexpr int kFlushBusyTimeoutMs = 500;
constexpr int kCommitBusyTimeoutMs = 20;
// After a failed commit the writer tries again this often, or at once when more is committed.
constexpr auto kRetryEvery = std::chrono::milliseconds(250);

// `kind` names the one value column that counts in a row. WriteKey and Load depend on this layout,
// so a change here needs both of them changed.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK(kind IN ('int', 'float', 'string')), "
    "ival INTEGER, fval REAL, sval TEXT)";

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));  // a dangling link counts: it is never renamed over
}

// symlink_status looks at the link itself and status at its target; a link whose target is absent
// passes the first test and fails the second.
bool IsDanglingLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec)) && !fs::exists(fs::status(path, ec));
}

// Something there (through any link) that is not a plain file: a folder, a pipe, a device, a socket.
// Opening a pipe for reading waits for a writer for ever, and a device may never end.
bool IsOddFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return fs::exists(status) && !fs::is_regular_file(status);
}

// AT_EACCESS asks for the effective user, whose rights govern the opening of files, where plain
// access() would ask for the real one.
bool SystemSaysWritable(const fs::path& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Result codes that say the file's contents are unsound, rather than that it cannot be reached.
bool IsDamage(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB, 267,
    // becomes 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

// SQLite appends its suffixes to the whole file name, so save.db has save.db-wal beside it; the
// extension is not replaced.
fs::path SideFile(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text takes 15 characters and a terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its journal side files to a name that is free for all three.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& why) {
    const std::string base = file.string() + ".corrupt-" + Stamp();
    fs::path target;
    // The first try is the bare stamped name, then come the endings -2 to -999. The side names
    // must be free too, or a rename below could replace an older journal.
    for (int n = 1; n < 1000 && target.empty(); ++n) {
        fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (!Exists(candidate) && !Exists(SideFile(candidate, "-wal")) &&
            !Exists(SideFile(candidate, "-shm")))
            target = candidate;
    }
    if (target.empty()) {
        why = "no free name beside it";
        return std::nullopt;
    }
    // The database first: should a side file then fail to move, the next open finds it orphaned and retries.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = SideFile(file, suffix);
        if (!Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, SideFile(target, suffix), ec);
        if (ec) {
            why = "renaming " + from.filename().string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

// The mask is needed because the connection reports extended codes: SQLITE_BUSY_SNAPSHOT, 517,
// becomes 5, SQLITE_BUSY.
bool IsBusy(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC means no copy is made, so `text` must live unchanged until the statement has
    // run. The explicit length keeps zero bytes inside the text.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, because fetching may convert the value and change its
    // size. A NULL column comes back as a null pointer and is read as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}
}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void SqlitePreferenceStore::Changes::Merge(Changes&& later) {
    if (later.clearAll) {
        *this = std::move(later);
        return;
    }
    for (auto& [key, value] : later.entries) entries[key] = std::move(value);
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : file_(std::move(file)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Commit();
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        writer_.join();  // its last act writes what is left and closes the file
    } else if (db_ && !readOnly_) {
        Drain(kFlushBusyTimeoutMs, false);
        Disconnect();
    }
    TellMainThread();
    Disconnect();
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& file,
                                                                   const OpenOptions& options) {
    const std::string name = file.string();
    if (IsDanglingLink(file)) {
        Debug::LogError("Preference store: " + name +
                        " is a link to a file that is not there (a missing card or folder?); leaving it "
                        "untouched");
        return nullptr;
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        if (IsOddFile(SideFile(file, suffix))) {
            Debug::LogError("Preference store: " + SideFile(file, suffix).string() +
                            " is not a regular file (a folder, a pipe or a device); leaving it untouched");
            return nullptr;
        }
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Debug::LogError("Preference store: cannot create the folder for " + name + ": " + ec.message());
        return nullptr;
    }

    const bool existed = Exists(file) || Exists(SideFile(file, "-wal")) || Exists(SideFile(file, "-shm"));
    const auto writable = options.writable ? options.writable : SystemSaysWritable;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const bool folderWritable = writable(folder);
    if (!existed && !folderWritable) {
        Debug::LogError("Preference store: cannot create " + name + ": the folder is read-only");
        return nullptr;
    }
    // The journal side files live beside the file: without the folder the file cannot be written either.
    const bool readOnly = existed && !(folderWritable && writable(file));

    std::unique_ptr<SqlitePreferenceStore> store;
    std::string why;
    Outcome outcome = Outcome::Busy;
    // A program that holds the file for a moment (a backup, the sqlite3 tool) gets a few tries to let go:
    // giving up at once would start the player from nothing.
    const int attempts = std::max(1, options.lockAttempts);
    for (int attempt = 1; attempt <= attempts && outcome == Outcome::Busy; ++attempt) {
        if (attempt > 1) {
            Debug::LogWarning("Preference store: " + name + " is held by another program (" + why +
                              "); trying again (" + std::to_string(attempt) + " of " +
                              std::to_string(attempts) + ")");
            if (options.beforeRetry) options.beforeRetry(attempt);
        }
        why.clear();
        outcome = TryOpen(file, store, existed, readOnly, std::max(0, options.lockWaitMs), why);
    }
    if (outcome == Outcome::Busy && existed) {
        // Never replaced nor written: the progress in it is still there once the other program lets go.
        Debug::LogError("Preference store: " + name + " is kept locked by another program (" + why +
                        "); playing from memory, nothing from this run will be saved, and the file is left "
                        "untouched");
        store.reset(new SqlitePreferenceStore(file));
        store->locked_ = true;
        store->readOnly_ = true;
        return store;
    }
    if (outcome == Outcome::Ok) {
        if (store->readOnly_)
            Debug::LogError("Preference store: " + name +
                            " cannot be written (the file or its folder is read-only); playing on with the "
                            "progress read from it, but nothing from this run will be saved");
        store->StartWriter(options.writerThread);
        return store;
    }
    store->Disconnect();

    if (!existed) {
        Debug::LogError("Preference store: cannot create " + name + ": " + why);
        return nullptr;
    }
    if (outcome != Outcome::Damaged) {
        Debug::LogError("Preference store: cannot read " + name + " (" + why +
                        (outcome == Outcome::Busy ? "; another program holds it" : "") +
                        "); leaving it untouched");
        return nullptr;
    }
    std::string moveWhy;
    const std::optional<fs::path> moved = MoveAside(file, moveWhy);
    if (!moved) {
        Debug::LogError("Preference store: " + name + " cannot be used (" + why + ") nor moved aside (" +
                        moveWhy + "); leaving it untouched");
        return nullptr;
    }
    Debug::LogError("Preference store: " + name + " cannot be used (" + why + "); moved it to " +
                    moved->string() + " and starting with an empty saved state");

    store.reset(new SqlitePreferenceStore(file));
    if (store->Connect(false, false, std::max(0, options.lockWaitMs), why) == Outcome::Ok) {
        store->StartWriter(options.writerThread);
        return store;
    }
    store->Disconnect();
    Debug::LogError("Preference store: cannot create " + name + ": " + why);
    return nullptr;
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::TryOpen(const fs::path& file,
                                                              std::unique_ptr<SqlitePreferenceStore>& store,
                                                              bool existed, bool readOnly, int waitMs,
                                                              std::string& why) {
    store.reset(new SqlitePreferenceStore(file));
    if (!Exists(file) && Exists(SideFile(file, "-wal"))) {
        why = "a journal without its database";  // replaying it into a new file would mix two saves
        return Outcome::Damaged;
    }
    const Outcome outcome = store->Connect(readOnly, false, waitMs, why);
    // A read-only folder can hold no shared-memory index: read the file as it stands, when it has no
    // journal that such a read would miss.
    if (outcome != Outcome::Unreadable || !existed || Exists(SideFile(file, "-wal"))) return outcome;
    std::string immutableWhy;
    store.reset(new SqlitePreferenceStore(file));
    return store->Connect(true, true, waitMs, immutableWhy) == Outcome::Ok ? Outcome::Ok
                                                                           : Outcome::Unreadable;
}

// Sorts a failed Verify or Load. damaged_ goes first because a bad integrity verdict or a foreign
// table comes from queries that succeeded, so SQLite's own code would not show it. A reason the
// caller has already set is kept.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::Failed(std::string& why) {
    const int code = sqlite3_extended_errcode(db_);
    if (why.empty()) why = sqlite3_errmsg(db_);
    if (damaged_) return Outcome::Damaged;
    if (IsBusy(db_)) return Outcome::Busy;
    return IsDamage(code) ? Outcome::Damaged : Outcome::Unreadable;
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::Connect(bool readOnly, bool immutable, int waitMs,
                                                              std::string& why) {
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string path = file_.string();
    if (immutable) {
        // A URI takes the path percent-encoded where it could be read as part of the URI.
        std::string uri = "file:";
        for (const char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
                uri += hex;
            } else {
                uri += c;
            }
        }
        path = uri + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? Outcome::Damaged : Outcome::Unreadable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is trusted, closing must not fold its journal into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, waitMs);
    // Opened for writing, SQLite still falls back to reading a file that this user may not write.
    readOnly_ = readOnly || sqlite3_db_readonly(db_, "main") == 1;

    if (!Verify(why) || !Load(why)) return Failed(why);
    if (readOnly_) return Outcome::Ok;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // The journal and the table are set up by the first commit, on the writer: making them syncs the disk,
    // which is not for the main thread. A busy file then keeps the writes pending until it is free.
    sqlite3_busy_timeout(db_, 0);
    return Outcome::Ok;
}

// A sound file gives exactly one row, "ok"; otherwise the rows list problems, and the first is
// kept for the message. A query that breaks off does not set damaged_ but leaves it to Failed to
// judge by the result code.
bool SqlitePreferenceStore::Verify(std::string& why) {
    Statement check;
    if (!Prepare(check, "PRAGMA integrity_check", why)) return false;
    std::string verdict;
    int rows = 0;
    int step;
    while ((step = sqlite3_step(check.get())) == SQLITE_ROW)
        if (rows++ == 0) verdict = ColumnText(check.get(), 0);
    if (step != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    if (rows != 1 || verdict != "ok") {
        why = "integrity check: " + verdict;
        damaged_ = true;
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::SetUpWrites() {
    if (setUp_) return true;
    std::string why;
    const bool ok = [&] {
        // NORMAL with WAL: a commit survives the app being killed; only a power cut may lose the last few.
        // Where WAL cannot work (the browser's file system has no shared memory) a rollback journal.
        const std::string journal = kWriteAheadJournal ? "wal" : "delete";
        Statement mode;
        if (!Prepare(mode, ("PRAGMA journal_mode=" + journal).c_str(), why)) return false;
        if (sqlite3_step(mode.get()) != SQLITE_ROW) {
            why = sqlite3_errmsg(db_);
            return false;
        }
        if (ColumnText(mode.get(), 0) != journal)
            Tell(LogType::Warning,
                 "Preference store: " + file_.string() + " cannot use a write-ahead journal");
        return Exec("PRAGMA synchronous=NORMAL", why) && Exec(kCreateTable, why) &&
               Prepare(upsert_,
                       "INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)",
                       why) &&
               Prepare(erase_, "DELETE FROM prefs WHERE key = ?1", why) &&
               Prepare(eraseAll_, "DELETE FROM prefs", why);
    }();
    if (ok) {
        setUp_ = true;
        return true;
    }
    lastError_ = why;
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    return false;
}

bool SqlitePreferenceStore::Load(std::string& why) {
    Statement tables;
    if (!Prepare(tables, "SELECT count(*), count(CASE WHEN name = 'prefs' THEN 1 END) FROM sqlite_master",
                 why))
        return false;
    if (sqlite3_step(tables.get()) != SQLITE_ROW) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    const bool empty = sqlite3_column_int(tables.get(), 0) == 0;
    const bool hasPrefs = sqlite3_column_int(tables.get(), 1) > 0;
    if (empty) return true;  // a new file
    if (!hasPrefs) {
        why = "it holds other tables than the saved state";
        damaged_ = true;
        return false;
    }
    if (!CheckColumns(why)) return false;

    Statement rows;
    if (!Prepare(rows, "SELECT key, kind, ival, fval, sval FROM prefs", why)) return false;
    int skipped = 0;
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        const std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        if (kind == "int" && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                cache_.Set(key, static_cast<std::int32_t>(value));
                continue;
            }
        } else if (kind == "float") {
            // SQLite keeps a NaN as NULL.
            const bool isNull = sqlite3_column_type(row, 3) == SQLITE_NULL;
            cache_.Set(key, isNull ? std::numeric_limits<float>::quiet_NaN()
                                   : static_cast<float>(sqlite3_column_double(row, 3)));
            continue;
        } else if (kind == "string" && sqlite3_column_type(row, 4) != SQLITE_NULL) {
            cache_.Set(key, ColumnText(row, 4));
            continue;
        }
        ++skipped;
    }
    if (step != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    if (skipped > 0)
        Debug::LogWarning("Preference store: ignored " + std::to_string(skipped) + " malformed entries in " +
                          file_.string());
    return true;
}

// The saved state's table has exactly its five columns, keyed by `key`: one of another shape (an older or
// foreign layout, a view) could neither be read nor written as the saved state.
bool SqlitePreferenceStore::CheckColumns(std::string& why) {
    Statement info;
    if (!Prepare(info, "PRAGMA table_info(prefs)", why)) return false;
    std::set<std::string> columns;
    bool keyed = false;
    int step;
    while ((step = sqlite3_step(info.get())) == SQLITE_ROW) {
        const std::string column = ColumnText(info.get(), 1);
        columns.insert(column);
        if (column == "key" && sqlite3_column_int(info.get(), 5) == 1) keyed = true;
    }
    if (step != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    if (columns == std::set<std::string>{"key", "kind", "ival", "fval", "sval"} && keyed) return true;
    std::string found;
    for (const std::string& column : columns) found += (found.empty() ? "" : ", ") + column;
    why = "its prefs table has the columns (" + found + ")" +
          (keyed || found.empty() ? "" : ", not keyed by key");
    damaged_ = true;
    return false;
}

// The statements go first: with one still open, sqlite3_close_v2 would put off the real closing. A
// second call finds null pointers and does nothing.
void SqlitePreferenceStore::Disconnect() {
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePreferenceStore::Exec(const char* sql, std::string& why) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    // SQLite allocates this message, so it is copied before being freed; freeing null does
    // nothing.
    why = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    return false;
}

bool SqlitePreferenceStore::Prepare(Statement& statement, const char* sql, std::string& why) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused. On failure
    // `raw` is null, which leaves `statement` empty.
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (rc == SQLITE_OK) return true;
    why = sqlite3_errmsg(db_);
    return false;
}

// For statements that return no rows, so SQLITE_DONE is the one success. The message is copied
// before the reset, and clearing the bindings drops the pointers that BindText left behind.
bool SqlitePreferenceStore::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

void SqlitePreferenceStore::StartWriter(bool thread) {
    TellMainThread();
    if (!thread || !db_ || readOnly_) return;
    // A system that will not start one more thread (a web build without threads, a process at its
    // limit) still saves: every commit then runs inline, as where there are no threads at all.
    try {
        writer_ = std::thread([this] { WriterLoop(); });
    } catch (const std::system_error& error) {
        Debug::LogWarning(std::string("Preference store: no writer thread (") + error.what() +
                          "); saving on the main thread");
    }
}

// --- the main thread's side ---

void SqlitePreferenceStore::Change(const std::string& key) {
    const MemoryPreferenceStore::Value* value = cache_.Find(key);
    frame_.entries[key] = value ? std::optional(*value) : std::nullopt;
}

void SqlitePreferenceStore::SetInt(const std::string& key, std::int32_t value) {
    cache_.SetInt(key, value);
    Change(key);
}
std::int32_t SqlitePreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}
void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    cache_.SetFloat(key, value);
    Change(key);
}
float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return cache_.GetFloat(key, defaultValue);
}
void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    cache_.SetString(key, value);
    Change(key);
}
std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache_.GetString(key, defaultValue);
}
bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    return cache_.HasKey(key);
}
void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    cache_.DeleteKey(key);
    Change(key);
}
void SqlitePreferenceStore::DeleteAll() {
    cache_.DeleteAll();
    frame_ = Changes{};
    frame_.clearAll = true;  // the table is rewritten from the (now empty) cache
}

void SqlitePreferenceStore::Commit() {
    TellMainThread();
    if (frame_.empty()) return;
    Changes changes = std::exchange(frame_, Changes{});
    if (!db_ || readOnly_) return;  // the cache alone holds them
    {
        std::lock_guard lock(mutex_);
        queued_.Merge(std::move(changes));
    }
    if (writer_.joinable())
        wake_.notify_all();
    else
        Drain(kCommitBusyTimeoutMs, false);
    TellMainThread();
}

void SqlitePreferenceStore::Flush() {
    Commit();
    if (!db_ || readOnly_) return;
    if (writer_.joinable()) {
        std::unique_lock lock(mutex_);
        const int ticket = ++flushesWanted_;
        wake_.notify_all();
        done_.wait(lock, [&] { return flushesServed_ >= ticket; });
    } else {
        Drain(kFlushBusyTimeoutMs, true);
    }
    TellMainThread();
}

void SqlitePreferenceStore::WatchCommits(CommitWatcher watcher) {
    std::lock_guard lock(mutex_);
    watcher_ = std::move(watcher);
}

bool SqlitePreferenceStore::hasPending() const {
    if (!db_ || readOnly_) return false;
    std::lock_guard lock(mutex_);
    return !frame_.empty() || !queued_.empty() || writing_;
}

void SqlitePreferenceStore::TellMainThread() {
    std::vector<std::pair<LogType, std::string>> told;
    {
        std::lock_guard lock(mutex_);
        told.swap(told_);
    }
    for (const auto& [type, message] : told) Debug::Write(type, message);
}

// --- the writer's side ---

void SqlitePreferenceStore::Tell(LogType type, std::string message) {
    std::lock_guard lock(mutex_);
    told_.emplace_back(type, std::move(message));
}

void SqlitePreferenceStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const int flushes = flushesWanted_;
        const bool flushing = flushes > flushesServed_;
        if (stop_ || flushing || !queued_.empty()) {
            const bool stopping = stop_;
            lock.unlock();
            const bool ok =
                Drain(flushing || stopping ? kFlushBusyTimeoutMs : kCommitBusyTimeoutMs, flushing);
            if (stopping) {
                Disconnect();  // closing folds the journal into the file, here rather than on the frame
                return;
            }
            lock.lock();
            flushesServed_ = flushes;
            done_.notify_all();
            if (!ok)  // the file is busy or failing: again after a while, or as soon as there is more
                wake_.wait_for(lock, kRetryEvery, [&] { return stop_ || flushesWanted_ > flushesServed_; });
            continue;
        }
        wake_.wait(lock);
    }
}

bool SqlitePreferenceStore::Drain(int busyTimeoutMs, bool checkpoint) {
    Changes changes;
    CommitWatcher watcher;
    {
        std::lock_guard lock(mutex_);
        changes = std::exchange(queued_, Changes{});
        watcher = watcher_;
        writing_ = true;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    bool ok = true;
    if (!changes.empty()) {
        if (watcher) watcher(changes, false);
        ok = SetUpWrites() && WriteChanges(changes);
        if (ok && watcher) watcher(changes, true);
    }
    // Folding the journal into the file is synced to disk, which the NORMAL commits are not.
    if (ok && checkpoint && setUp_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_busy_timeout(db_, 0);
    if (ok && failing_) {
        failing_ = false;
        Tell(LogType::Log, "Preference store: the saved state is written to " + file_.string() + " again");
    } else if (!ok && !failing_) {  // one error per outage, not one per commit
        failing_ = true;
        Tell(LogType::Error, "Preference store: cannot write the saved state to " + file_.string() + " (" +
                                 lastError_ + "); keeping it in memory and retrying");
    }
    std::lock_guard lock(mutex_);
    if (!ok) {  // written later together with whatever was committed meanwhile
        changes.Merge(std::move(queued_));
        queued_ = std::move(changes);
    }
    writing_ = false;
    return ok;
}

bool SqlitePreferenceStore::WriteKey(const std::string& key, const MemoryPreferenceStore::Value* value) {
    if (!value) {
        BindText(erase_.get(), 1, key);
        return Step(erase_.get());
    }
    sqlite3_stmt* s = upsert_.get();
    BindText(s, 1, key);
    if (const auto* i = std::get_if<std::int32_t>(value)) {
        sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(value)) {
        sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(s, 4, *f);
    } else {
        sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
        BindText(s, 5, std::get<std::string>(*value));
    }
    return Step(s);
}

bool SqlitePreferenceStore::WriteChanges(const Changes& changes) {
    std::string why;
    if (!Exec("BEGIN IMMEDIATE", why)) {
        lastError_ = why;
        return false;
    }
    bool ok = !changes.clearAll || Step(eraseAll_.get());
    for (const auto& [key, value] : changes.entries) {
        if (!ok) break;
        ok = WriteKey(key, value ? &*value : nullptr);
    }
    if (ok && Exec("COMMIT", why)) return true;
    if (ok) lastError_ = why;
    Exec("ROLLBACK", why);
    return false;
}

SaveStatus SqlitePreferenceStore::saveStatus() const {
    if (locked_) return SaveStatus::Locked;
    if (readOnly_) return SaveStatus::ReadOnly;
    // Writes still on their way to a file that takes them are not waiting: only a failed commit is.
    return failing_ ? SaveStatus::Pending : SaveStatus::Saving;
}

std::shared_ptr<PreferenceStore> OpenPreferenceStoreOrMemory(
    const fs::path& file, const SqlitePreferenceStore::OpenOptions& options) {
    if (auto store = SqlitePreferenceStore::Open(file, options)) return store;
    Debug::LogError(
        "Preference store: keeping the saved state in memory only; it will not survive a restart");
    return std::make_shared<MemoryPreferenceStore>(SaveStatus::MemoryOnly);
}

}  // namespace eng
