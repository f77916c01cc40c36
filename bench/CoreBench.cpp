// Engine core costs: resuming routines and an idle frame of a large scene.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimatorSystem.h"
#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiInput.h"

namespace {

class Ticker : public eng::Behaviour<Ticker> {
public:
    eng::Routine Loop() {
        for (;;) co_await eng::NextFrame();
    }
};

class Idle : public eng::Behaviour<Idle> {};

// One routine phase with N routines each resuming once.
void BM_RoutineResume(benchmark::State& state) {
    eng::World world;
    const int n = static_cast<int>(state.range(0));
    std::vector<Ticker*> tickers;
    world.BuildScene([&](eng::World& w) {
        for (int i = 0; i < n; ++i) tickers.push_back(&w.CreateObject("t").AddComponent<Ticker>());
    });
    world.Step();
    for (auto* t : tickers) t->StartRoutine(t->Loop());
    world.Step();
    for (auto _ : state) world.routines().RunRoutinePhase();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate |
                                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000);

// A whole frame of a scene with 10,000 objects, each with a component that does nothing per frame, with
// every engine service running its (idle) phase.
void BM_IdleFrame(benchmark::State& state) {
    eng::World world;
    world.GetSystem<eng::PhysicsWorld>();
    world.GetSystem<eng::UiInput>();
    world.GetSystem<eng::NavMeshSystem>();
    world.GetSystem<eng::AnimatorSystem>();
    world.GetSystem<eng::TweenSystem>();
    world.GetSystem<eng::VirtualCameraSystem>();
    world.GetSystem<eng::RenderSystem>();
    world.BuildScene([&](eng::World& w) {
        eng::Object* parent = nullptr;
        for (int i = 0; i < 10000; ++i) {
            auto& o = w.CreateObject("o", i % 10 == 0 ? nullptr : parent);
            if (i % 10 == 0) parent = &o;
            o.AddComponent<Idle>();
        }
    });
    world.Step();
    for (auto _ : state) world.Step();
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
