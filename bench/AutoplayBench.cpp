// Game frames late in an autoplayed game: the bot has played for twenty minutes from a saved game with cash
// to spend, so the lanes it could build are open and busy, assistants work and tweens run. One iteration is
// one frame of game logic (the world's step; the bot's own thinking is not timed); the "median_ms" counter is
// the median frame. A second benchmark gives the headless speed: simulated seconds per wall second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Program.h"
#include "engine/core/Debug.h"
#include "engine/save/PreferenceStore.h"
#include "engine/save/SqlitePreferenceStore.h"
#include "game/core/PlayStats.h"
#include "game/customs/Customs.h"
#include "game/staff/Assistant.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Standard output goes nowhere while it lives: the runs' summary lines would break the benchmark's table.
class Quiet {
public:
    Quiet() : saved_(::dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    ~Quiet() {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int saved_;
};

std::filesystem::path SavedGame(const char* name, int money) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("cp-bench-" + std::to_string(::getpid()) + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (auto store = eng::SqlitePreferenceStore::Open(dir / app::Program::kSaveFile))
        store->SetInt("moneyCount", money);
    return dir;
}

app::ProgramOptions Autoplay(const std::filesystem::path& dir, double seconds) {
    app::ProgramOptions o;
    o.headless = true;
    o.autoplay = true;
    o.seed = 42;
    o.seconds = seconds;
    o.dataDir = dir.string();
    return o;
}

void BM_LateGameFrame(benchmark::State& state) {
    eng::Debug::SetEcho(false);
    const auto dir = SavedGame("late", 20000);
    {
        app::Program program(Autoplay(dir, 20 * 60));
        {
            Quiet quiet;
            program.Run();
        }
        app::AutoPlayer& bot = *program.autoPlayer();
        std::vector<double> frames;
        for (auto _ : state) {
            state.PauseTiming();
            program.FeedInput(bot.Think(program.world()));  // the bot's thinking is not the game's
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            program.Step(kStep);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(frames.begin(), frames.end());
        if (!frames.empty()) state.counters["median_ms"] = frames[frames.size() / 2];
        int lanes = 0;
        for (const game::Customs* lane : program.world().FindObjectsOfType<game::Customs>())
            lanes += lane->currentNumber > 0;
        state.counters["busy_lanes"] = lanes;
        state.counters["assistants"] =
            static_cast<double>(program.world().FindObjectsOfType<game::Assistant>().size());
        state.counters["objects"] = static_cast<double>(program.world().objectCount());
        state.counters["handled"] = game::PlayStats::vehiclesHandled;
    }
    eng::PreferenceStore::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LateGameFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_HeadlessMinute(benchmark::State& state) {
    eng::Debug::SetEcho(false);
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = SavedGame("minute", 20);
        state.ResumeTiming();
        {
            app::Program program(Autoplay(dir, 60));
            Quiet quiet;
            program.Run();
            simulated += program.gameTime();
        }
        state.PauseTiming();
        eng::PreferenceStore::SetCurrent(nullptr);
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["sim_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
