// The cost of one saved-state write: the game saves at every payment, purchase and tutorial step.
// The store commits each write on its own in WAL mode with synchronous=NORMAL: a commit survives the
// app being killed or crashing (only a power cut may lose the last few), which is what a phone game
// needs, and it spares the fsync that FULL would pay on every payment.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/save/SqlitePreferenceStore.h"

namespace {
namespace fs = std::filesystem;

fs::path FreshFolder(const char* name) {
    fs::path folder =
        fs::temp_directory_path() / ("checkpoint-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    return folder;
}

// One SetInt, committed to the file, among a saved state of typical size.
void BM_SaveIntToFile(benchmark::State& state) {
    const fs::path folder = FreshFolder("write");
    {
        auto store = eng::SqlitePreferenceStore::Open(folder / "save.db");
        if (!store) {
            state.SkipWithError("cannot open the store");
            return;
        }
        for (int i = 0; i < 60; ++i) store->SetInt("key" + std::to_string(i), i);
        const std::string key = "moneyCount";
        std::int32_t money = 0;
        for (auto _ : state) store->SetInt(key, ++money);
        state.SetItemsProcessed(state.iterations());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveIntToFile)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One SetInt while another program (a backup, the sqlite3 tool) holds the file's write lock: the value
// stays pending in memory and the frame goes on, instead of waiting out a busy timeout.
void BM_SaveIntWhileTheFileIsBusy(benchmark::State& state) {
    const fs::path folder = FreshFolder("busy");
    {
        auto store = eng::SqlitePreferenceStore::Open(folder / "save.db");
        sqlite3* other = nullptr;
        sqlite3_open((folder / "save.db").c_str(), &other);
        if (!store || sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("cannot stage a busy store");
            sqlite3_close(other);
            return;
        }
        const std::string key = "moneyCount";
        std::int32_t money = 0;
        for (auto _ : state) store->SetInt(key, ++money);
        state.counters["pending"] = store->hasPending() ? 1 : 0;
        state.SetItemsProcessed(state.iterations());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveIntWhileTheFileIsBusy)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A read, served from the copy loaded at open: what every component pays when it starts.
void BM_LoadIntFromCache(benchmark::State& state) {
    const fs::path folder = FreshFolder("read");
    {
        auto store = eng::SqlitePreferenceStore::Open(folder / "save.db");
        if (!store) {
            state.SkipWithError("cannot open the store");
            return;
        }
        for (int i = 0; i < 60; ++i) store->SetInt("key" + std::to_string(i), i);
        const std::string key = "key30";
        for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, -1));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_LoadIntFromCache)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
