// Game frames late in an autoplayed game: the bot has played for twenty minutes from a saved game with cash
// to spend, so the lanes it could build are open and busy, assistants work and tweens run. The late-game
// benchmarks each time one part of such a frame per iteration: the world's step, the bot's thinking, or the
// collection of what to draw; "median_ms" is the median of that part. The twenty-minute benchmarks give the
// headless speed (simulated seconds per wall second) and the frames a player would feel, worst and median.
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

std::filesystem::path FreshGame(const char* name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("cp-bench-" + std::to_string(::getpid()) + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

double Median(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The part of a late-game frame that one benchmark times.
enum class Part { Step, Think, BuildFrame };

// Twenty autoplayed minutes from a rich save, then one frame per iteration of which `part` is timed.
void RunLateGame(benchmark::State& state, Part part) {
    eng::Debug::SetEcho(false);
    const auto dir = SavedGame("late", 20000);
    {
        app::Program program(Autoplay(dir, 20 * 60));
        {
            Quiet quiet;
            program.Run();
        }
        app::AutoPlayer& bot = *program.autoPlayer();
        std::vector<double> timed;
        std::size_t drawn = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto start = std::chrono::steady_clock::now();
            if (part == Part::Think) state.ResumeTiming();
            const eng::InputFrame input = bot.Think(program.world());
            if (part == Part::Think) {
                timed.push_back(MillisecondsSince(start));
                state.PauseTiming();
            }
            program.FeedInput(input);
            start = std::chrono::steady_clock::now();
            if (part == Part::Step) state.ResumeTiming();
            program.Step(kStep);
            if (part == Part::Step) {
                timed.push_back(MillisecondsSince(start));
                state.PauseTiming();
            }
            start = std::chrono::steady_clock::now();
            if (part == Part::BuildFrame) state.ResumeTiming();
            const eng::RenderFrame frame = program.BuildFrame();
            if (part == Part::BuildFrame) timed.push_back(MillisecondsSince(start));
            if (part != Part::BuildFrame) state.ResumeTiming();
            drawn += frame.meshes.size() + frame.ui.size();
        }
        state.counters["median_ms"] = Median(timed);
        state.counters["frames"] = static_cast<double>(timed.size());
        state.counters["draws_per_frame"] =
            static_cast<double>(drawn) / static_cast<double>(std::max<std::size_t>(1, timed.size()));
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

// One iteration is one late-game frame of game logic: the world's step (the bot's thinking and the
// collection of what to draw run untimed beside it).
void BM_LateGameFrame(benchmark::State& state) {
    RunLateGame(state, Part::Step);
}
BENCHMARK(BM_LateGameFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// One iteration is the bot's look at a late-game world: its Think for one frame.
void BM_LateGameThink(benchmark::State& state) {
    RunLateGame(state, Part::Think);
}
BENCHMARK(BM_LateGameThink)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// One iteration is the collection of one late-game frame's drawing data (meshes, then UI), as the window
// does before it draws; "draws_per_frame" counts what it collected.
void BM_LateGameBuildFrame(benchmark::State& state) {
    RunLateGame(state, Part::BuildFrame);
}
BENCHMARK(BM_LateGameBuildFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// One iteration is a whole twenty-minute headless autoplay (the bot thinks, the world steps, the game saves
// to its file), from a fresh folder (0) or from a rich save (1).
void BM_HeadlessTwentyMinutes(benchmark::State& state) {
    eng::Debug::SetEcho(false);
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = state.range(0) ? SavedGame("twenty", 20000) : FreshGame("twenty");
        state.ResumeTiming();
        {
            app::Program program(Autoplay(dir, 20 * 60));
            Quiet quiet;
            program.Run();
            simulated += program.gameTime();
        }
        state.PauseTiming();
        eng::PreferenceStore::SetCurrent(nullptr);
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessTwentyMinutes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// One iteration is a twenty-minute autoplay from a fresh folder, saving to its file as the game does, with
// every frame (the bot's thinking, the step, the collection of what to draw) timed on the wall clock: the
// worst frame and the median. A scene load is the frame that replaces the scene and the next one, which
// starts everything the new scene holds; those are reported apart ("load_ms", the longer of the two).
void BM_AutoplayWorstFrame(benchmark::State& state) {
    eng::Debug::SetEcho(false);
    for (auto _ : state) {
        const auto dir = FreshGame("worst");
        std::vector<double> frames;
        double worst = 0, worstAt = 0, load = 0;
        bool starting = false;  // the frame after a load
        {
            app::Program program(Autoplay(dir, kStep));  // starts the game and plays its first frame
            {
                Quiet quiet;
                program.Run();
            }
            const int frameCount = static_cast<int>(20 * 60 / kStep);
            frames.reserve(static_cast<std::size_t>(frameCount));
            for (int i = 0; i < frameCount; ++i) {
                const int scene = program.world().activeSceneIndex();
                const auto start = std::chrono::steady_clock::now();
                program.PlayFrame({}, kStep);
                benchmark::DoNotOptimize(program.BuildFrame());
                const double ms = MillisecondsSince(start);
                const bool loaded = program.world().activeSceneIndex() != scene;
                if (loaded || starting) {
                    load = std::max(load, ms);
                    starting = loaded;
                    continue;
                }
                frames.push_back(ms);
                if (ms > worst) {
                    worst = ms;
                    worstAt = program.gameTime();
                }
            }
        }
        eng::PreferenceStore::SetCurrent(nullptr);
        std::filesystem::remove_all(dir);
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["worst_ms"] = worst;
        state.counters["worst_at_s"] = worstAt;
        state.counters["over_16ms"] = static_cast<double>(
            std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16; }));
        state.counters["median_ms"] = Median(frames);
        state.counters["load_ms"] = load;
    }
}
BENCHMARK(BM_AutoplayWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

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
