// The saved state survives the program being killed at any moment: autoplay runs on one data folder are
// killed with SIGKILL at moments drawn from what each run reports, and after each the file is sound, holds
// at least what the run had reported saved, and the next run goes on from it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/SanitizerBuild.h"
#include "engine/save/SqlitePreferenceStore.h"

extern char** environ;

namespace app {
namespace {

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

// The values the output reports saved under one word ("money", "tutorial"), in order; a line cut short by
// the kill is left out.
std::vector<long> Reported(const std::string& text, const std::string& word) {
    const std::string tag = "saved " + word + "=";
    std::vector<long> values;
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        values.push_back(std::stol(text.substr(at + tag.size(), end - at - tag.size())));
    }
    return values;
}
long Last(const std::vector<long>& values, long none) {
    return values.empty() ? none : values.back();
}
int SaveLines(const std::string& text) {
    return static_cast<int>(Reported(text, "money").size() + Reported(text, "tutorial").size());
}

std::string Query(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                if (const unsigned char* t = sqlite3_column_text(statement, 0))
                    out += (out.empty() ? "" : "\n") + std::string(reinterpret_cast<const char*>(t));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return out;
}
long QueryInt(const std::filesystem::path& file, const std::string& key, long none) {
    const std::string text = Query(file, ("SELECT ival FROM prefs WHERE key = '" + key + "'").c_str());
    return text.empty() ? none : std::stol(text);
}

// The tutorial is over within the first dozen runs; the sanitizer tree then kills the late game fewer
// times.
constexpr int kRuns = kSanitizerBuild ? 25 : 50;
constexpr int kFinishedStep = 15;
// A run is stopped here if it is not killed first: a run still going this long without moving on is stuck.
constexpr const char* kRunSeconds = "240";

// Each run is killed right after its Nth reported save (N drawn per run) once it has got somewhere: in the
// tutorial a step further, after it with money moved. So the kills fall at the same moments of play on any
// machine and under the sanitizers, and every run after a kill must go on from what the kill left. After
// each kill the file is sound and holds what the run had reported saved.
TEST(KillSafetyTest, KilledRunsLeaveASoundSaveWithEveryReportedMoneyTotal) {
    const auto dir = std::filesystem::temp_directory_path() / ("cp-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "save.db";
    {
        // Cash for the first construction, so money moves both ways from the start.
        auto store = eng::SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(store);
        store->SetInt("moneyCount", 20);
    }
    std::mt19937 random(18);
    int kills = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + " (seed " + std::to_string(run) + ")");
        const long startStep = QueryInt(file, "activeTutorialIndex", 0);
        const long startMoney = QueryInt(file, "moneyCount", 0);
        const int killAfter = std::uniform_int_distribution<int>(1, 6)(random);
        Child child({CHECKPOINT_PROGRAM, "--headless", "--autoplay", "--print-saves", "--seconds",
                     kRunSeconds, "--seed", std::to_string(run), "--data-dir", dir.string()});
        ASSERT_TRUE(child.started());
        // In the tutorial a step saved as done; after it, money saved that differs from the start.
        auto movedOn = [&] {
            if (startStep < kFinishedStep)
                return Last(Reported(child.text(), "tutorial"), startStep) > startStep;
            const std::vector<long> money = Reported(child.text(), "money");
            return std::any_of(money.begin(), money.end(), [&](long m) { return m != startMoney; });
        };
        // Not killed before it has moved on: a run that cannot go on from where the last kill left the game
        // plays to its end and is caught below.
        bool ended = false;
        while (SaveLines(child.text()) < killAfter || !movedOn())
            if (!child.Read(std::chrono::milliseconds(50))) {
                ended = true;
                break;
            }
        child.Kill();
        kills += !ended;

        EXPECT_EQ(Query(file, "PRAGMA integrity_check"), "ok");
        EXPECT_GE(QueryInt(file, "moneyCount", -1), Last(Reported(child.text(), "money"), startMoney));
        EXPECT_GE(QueryInt(file, "activeTutorialIndex", 0),
                  Last(Reported(child.text(), "tutorial"), startStep));
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        ASSERT_TRUE(movedOn()) << "the run played " << kRunSeconds << " s from tutorial step " << startStep
                               << " and money " << startMoney << " without getting anywhere; saved state:\n"
                               << Query(file, "SELECT key || '=' || coalesce(ival, fval, sval) FROM prefs");
    }
    std::printf("%d of %d runs killed; the last one left tutorial step %ld and money %ld\n", kills, kRuns,
                QueryInt(file, "activeTutorialIndex", 0), QueryInt(file, "moneyCount", 0));
    EXPECT_GT(kills, kRuns / 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
