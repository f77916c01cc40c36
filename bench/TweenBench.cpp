// Tween costs: 3,125 live tweens (the game's reservation) advanced by one pass, and as a whole frame, beside
// the floor under them (the bare writes a position tween makes).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr int kTweens = 3125;

// The live tweens each iteration advanced (still kTweens at the end: they loop forever), and the time per
// one.
void ReportPerTween(benchmark::State& state, const eng::TweenSystem& tweens) {
    const double advanced = static_cast<double>(state.iterations()) * tweens.liveCount();
    state.SetItemsProcessed(static_cast<std::int64_t>(advanced));
    state.counters["live_tweens"] = tweens.liveCount();
    state.counters["ns_per_tween"] =
        benchmark::Counter(advanced, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 3,125 root objects, created the way the tween benchmarks create them: scattered over the heap.
std::vector<eng::Object*> CreateItems(eng::World& world) {
    std::vector<eng::Object*> objects;
    world.BuildScene([&](eng::World& w) {
        for (int i = 0; i < kTweens; ++i) objects.push_back(&w.CreateObject("item"));
    });
    return objects;
}

// 3,125 root objects, each ping-ponging forever on a world move; each play lasts `seconds` and a little more
// the later the tween.
eng::TweenSystem& StartLoopingMoves(eng::World& world, float seconds = 0.5f, float spread = 0.001f) {
    const std::vector<eng::Object*> objects = CreateItems(world);
    eng::Tween::Reserve(kTweens, 50);
    for (int i = 0; i < kTweens; ++i)
        eng::Tween::Move(objects[i]->transform(), eng::Vec3(static_cast<float>(i), 1, 2),
                         seconds + spread * i)
            .SetLoops(-1);
    world.Step();
    return world.GetSystem<eng::TweenSystem>();
}

// One iteration is one tween pass over 3,125 looping world moves.
void BM_TweenPassLoopingMoves(benchmark::State& state) {
    eng::World world;
    auto& tweens = StartLoopingMoves(world);
    for (auto _ : state) tweens.Advance(1.0f / 60);
    ReportPerTween(state, tweens);
}
BENCHMARK(BM_TweenPassLoopingMoves);

// One iteration is one tween pass over 3,125 looping world moves whose plays last about a frame: nearly
// every tween ends a play and turns back in every pass, the path every finished tween takes too.
void BM_TweenPassTurns(benchmark::State& state) {
    eng::World world;
    auto& tweens = StartLoopingMoves(world, 0.02f, 0.00001f);
    for (auto _ : state) tweens.Advance(1.0f / 60);
    ReportPerTween(state, tweens);
}
BENCHMARK(BM_TweenPassTurns);

// The same count spread over the kinds the game runs most, on children of moving roots.
eng::TweenSystem& StartMixedKinds(eng::World& world) {
    std::vector<eng::Object*> objects;
    world.BuildScene([&](eng::World& w) {
        eng::Object* root = nullptr;
        for (int i = 0; i < kTweens; ++i) {
            if (i % 25 == 0) root = &w.CreateObject("root");
            objects.push_back(&w.CreateObject("item", root));
        }
    });
    eng::Tween::Reserve(kTweens, 50);
    for (int i = 0; i < kTweens; ++i) {
        eng::Transform& t = objects[i]->transform();
        const float d = 0.5f + 0.001f * i;
        switch (i % 5) {
            case 0:
                eng::Tween::LocalMove(t, {1, 2, 3}, d).SetLoops(-1);
                break;
            case 1:
                eng::Tween::LocalJump(t, {0, 0, 2}, 1, 2, d).SetLoops(-1);
                break;
            case 2:
                eng::Tween::LocalRotate(t, {0, 135, 0}, d).SetLoops(-1);
                break;
            case 3:
                eng::Tween::Scale(t, 1.5f, d).SetLoops(-1);
                break;
            case 4:
                eng::Tween::ShakePosition(t, d, {0, 0.2f, 0}, 0, 0).SetLoops(-1);
                break;
        }
    }
    world.Step();
    return world.GetSystem<eng::TweenSystem>();
}

// One iteration is one tween pass over the mixed kinds.
void BM_TweenPassMixedKinds(benchmark::State& state) {
    eng::World world;
    auto& tweens = StartMixedKinds(world);
    for (auto _ : state) tweens.Advance(1.0f / 60);
    ReportPerTween(state, tweens);
}
BENCHMARK(BM_TweenPassMixedKinds);

// One iteration is a whole frame (every phase, not just the tween pass) of a world with 3,125 live
// position tweens ping-ponging forever: what the game's full reservation of tweens costs a frame.
void BM_TweenFrame(benchmark::State& state) {
    eng::World world;
    auto& tweens = StartLoopingMoves(world);
    for (auto _ : state) world.Step();
    ReportPerTween(state, tweens);
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// One iteration is a whole frame of a world with the mixed kinds' 3,125 live tweens.
void BM_TweenFrameMixedKinds(benchmark::State& state) {
    eng::World world;
    auto& tweens = StartMixedKinds(world);
    for (auto _ : state) world.Step();
    ReportPerTween(state, tweens);
}
BENCHMARK(BM_TweenFrameMixedKinds)->Unit(benchmark::kMicrosecond);

// The floor under a position tween: one iteration lerps 3,125 start and end points, held in dense arrays,
// into the local positions of the 3,125 scattered transforms of BM_TweenFrame (marking them stale), with the
// transforms asked for as far ahead as the tween pass asks. No state, no easing, no completion.
void BM_TweenFloorLerpWrite(benchmark::State& state) {
    eng::World world;
    const std::vector<eng::Object*> objects = CreateItems(world);
    std::vector<eng::Transform*> targets;
    std::vector<eng::Vec3> from, to;
    for (int i = 0; i < kTweens; ++i) {
        targets.push_back(&objects[i]->transform());
        from.push_back(targets.back()->localPosition());
        to.emplace_back(static_cast<float>(i), 1, 2);
    }
    constexpr std::size_t kAhead = 16;
    float e = 0;
    std::int64_t written = 0;
    for (auto _ : state) {
        e = e >= 1.0f ? 0.0f : e + 1.0f / 64;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (i + kAhead < targets.size()) __builtin_prefetch(&targets[i + kAhead]->localPosition());
            targets[i]->SetLocalPosition(from[i] * (1.0f - e) + to[i] * e);
        }
        written += static_cast<std::int64_t>(targets.size());
    }
    benchmark::DoNotOptimize(targets.front()->localPosition());
    state.SetItemsProcessed(written);
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(written), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFloorLerpWrite);

}  // namespace
