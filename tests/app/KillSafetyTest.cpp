// The saved state survives the program being killed at any moment: autoplay runs on one data folder are
// killed with SIGKILL at random moments, and after each the file is sound and holds at least the money the
// run had reported saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "engine/save/SqlitePreferenceStore.h"

extern char** environ;

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// A started program whose standard output is read as it comes.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) Kill();
        if (out_ >= 0) ::close(out_);
    }
    bool started() const { return pid_ > 0; }

    // Reads what has arrived within `wait`; false once the output has ended.
    bool Read(std::chrono::milliseconds wait) {
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        while (Read(std::chrono::milliseconds(0))) {  // what it wrote before it died
        }
    }
    const std::string& text() const { return text_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
};

// The last money total the output reports saved, or -1.
long LastReported(const std::string& text) {
    const std::string tag = "saved money=";
    const std::size_t at = text.rfind(tag);
    if (at == std::string::npos) return -1;
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return LastReported(text.substr(0, at));  // a line cut short
    return std::stol(text.substr(at + tag.size(), end - at - tag.size()));
}

std::string Query(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(statement, 0))
                out = reinterpret_cast<const char*>(t);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return out;
}

TEST(KillSafetyTest, KilledRunsLeaveASoundSaveWithEveryReportedMoneyTotal) {
    const auto dir = std::filesystem::temp_directory_path() / ("cp-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // Cash for the first construction, so money moves both ways from the start.
        auto store = eng::SqlitePreferenceStore::Open(dir / "save.db");
        ASSERT_TRUE(store);
        store->SetInt("moneyCount", 20);
    }
    std::mt19937 random(18);
    long reported = -1;
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Child child({CHECKPOINT_PROGRAM, "--headless", "--autoplay", "--print-saves", "--seconds", "100000",
                     "--seed", std::to_string(run), "--data-dir", dir.string()});
        ASSERT_TRUE(child.started());
        // Killed at a random moment once the run is saving.
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (LastReported(child.text()) < 0 && Clock::now() < deadline)
            if (!child.Read(std::chrono::milliseconds(20))) break;
        ASSERT_GE(LastReported(child.text()), 0) << "the run never saved: " << child.text();
        const auto killAt =
            Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 250)(random));
        while (Clock::now() < killAt)
            if (!child.Read(std::chrono::milliseconds(5))) break;
        child.Kill();
        reported = LastReported(child.text());

        const auto file = dir / "save.db";
        EXPECT_EQ(Query(file, "PRAGMA integrity_check"), "ok");
        const std::string money = Query(file, "SELECT ival FROM prefs WHERE key = 'moneyCount'");
        ASSERT_FALSE(money.empty());
        EXPECT_GE(std::stol(money), reported);
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
