// A headless frame of the game scene with the first car lane full and a scan running: five cars queued,
// the x-ray feeding the front car's body and cargo, the decision panel open. The save holds the lane's
// scanner station as paid for (a fresh game has only its construction pad). One iteration is one frame of
// that scene; "cars" counts the cars in the line and "objects" the live objects.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/save/MemoryPreferenceStore.h"
#include "engine/save/PreferenceStore.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/customs/Customs.h"
#include "game/customs/Scanner.h"
#include "scenes/GameScene.h"
#include "scenes/Progression.h"

namespace {

// Fills the line and scans the front car as the player would; false if the lane never got there.
bool FillAndScan(eng::World& world, game::Customs*& lane) {
    lane = world.FindObjectOfType<game::Customs>();
    if (!lane) return false;
    for (int frame = 0; frame < 60 * 90 && lane->currentNumber < lane->maxCar; ++frame) world.Step();
    for (int frame = 0; frame < 60 * 5; ++frame) world.Step();  // the last car reaches its place
    if (lane->currentNumber < lane->maxCar || !lane->scanner || !lane->scanner->CurrentCar()) return false;
    lane->scanner->StartScanningCoroutine(false);
    for (int frame = 0; frame < 30; ++frame) world.Step();
    return lane->onHold && lane->customsUI && lane->customsUI->activeSelf();
}

void BM_LaneFrame(benchmark::State& state) {
    eng::Debug::SetEcho(false);
    eng::PreferenceStore::SetCurrent(std::make_shared<eng::MemoryPreferenceStore>());
    const auto& station = scenes::progression::kScannerStation;
    game::SaveSystemManager::SaveField(game::SavedKeys::ConstructionPaid(station.name), station.price);
    {
        eng::World world;
        world.BuildScene(scenes::BuildGameScene, "Game");
        game::Customs* lane = nullptr;
        if (FillAndScan(world, lane)) {
            const std::uint64_t first = world.frameCount();
            for (auto _ : state) world.Step();
            state.counters["frames"] =
                static_cast<double>(world.frameCount() - first) / static_cast<double>(state.iterations());
            state.counters["objects"] = static_cast<double>(world.objectCount());
            state.counters["cars"] = lane->currentNumber;
        } else {
            state.SkipWithError("the lane did not fill and scan");
        }
    }
    eng::PreferenceStore::SetCurrent(nullptr);
}
BENCHMARK(BM_LaneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
