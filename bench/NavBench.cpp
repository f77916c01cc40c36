// Navigation costs: building the mesh of a checkpoint-sized ground, and agents re-aimed every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWalkable.h"

namespace {

using eng::Vec3;

// A 120 x 120 m ground with a 6 x 6 grid of 4 x 4 m buildings.
void BuildTown(eng::World& w) {
    auto& ground = w.CreateObject("ground");
    // With the box centred on its object, a height of 1 at y = -0.5 puts the top at y = 0, the
    // height at which the agents below are placed.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<eng::NavWalkable>().size = {120, 1, 120};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            auto& b = w.CreateObject("building");
            // Centres run from -45 to 45 on each axis (i = 5 gives -45 + 90), which leaves 14 m
            // streets between the buildings and a 13 m margin at the edge. A height of 4 centred
            // at y = 2 stands on the ground.
            b.transform().SetPosition({-45.0f + i * 18, 2, -45.0f + j * 18});
            b.AddComponent<eng::NavObstacle>().size = {4, 4, 4};
        }
}

void BM_NavMeshBuild(benchmark::State& state) {
    eng::World world;
    world.BuildScene(BuildTown);
    auto& system = world.GetSystem<eng::NavMeshSystem>();
    for (auto _ : state) {
        // The mesh must be marked dirty in each iteration, or EnsureBuilt would find it already
        // built and there would be no build to time.
        system.MarkDirty();
        benchmark::DoNotOptimize(system.EnsureBuilt());
    }
    state.counters["polygons"] = system.mesh().polygonCount();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// N followers re-aimed at a leader that walks a circle through the town, one frame per iteration.
void BM_FollowMovingTarget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::World world;
    std::vector<eng::NavMeshAgent*> agents;
    world.BuildScene([&](eng::World& w) {
        BuildTown(w);
        for (int i = 0; i < n; ++i) {
            auto& o = w.CreateObject("follower");
            o.transform().SetPosition({-50.0f + (i % 10) * 3, 0, -50.0f + (i / 10) * 3});
            auto& agent = o.AddComponent<eng::NavMeshAgent>();
            agent.stoppingDistance = 1.5f;
            agents.push_back(&agent);
        }
    });
    // One frame runs before the timing, so that first-frame work stays out of the figure.
    world.Step();
    float angle = 0;
    for (auto _ : state) {
        // At a radius of 36 m, 0.002 rad moves the leader about 7 cm per frame, so the agents get
        // a new but nearby destination each time.
        angle += 0.002f;
        const Vec3 leader{std::cos(angle) * 36, 0, std::sin(angle) * 36};
        for (auto* agent : agents) agent->SetDestination(leader);
        world.Step();
    }
    // The inverted rate is elapsed time divided by agent frames: 1000 iterations with 20 agents
    // count as 20000. The raw value is in seconds.
    state.counters["ns_per_agent_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FollowMovingTarget)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// A full re-plan every call: the destination jumps across the town each time.
void BM_SetDestinationAcrossTown(benchmark::State& state) {
    eng::World world;
    eng::NavMeshAgent* agent = nullptr;
    world.BuildScene([&](eng::World& w) {
        BuildTown(w);
        auto& o = w.CreateObject("walker");
        o.transform().SetPosition({-54, 0, -54});
        agent = &o.AddComponent<eng::NavMeshAgent>();
    });
    world.Step();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        // The world is not stepped in this loop, so the agent plans from its corner at (-54, -54)
        // each time. The goals alternate between the opposite corner, with the buildings in
        // between, and the corner along the edge, where the strip at z = -54 is clear. The figure
        // is the mean of both kinds of path.
        benchmark::DoNotOptimize(agent->SetDestination(flip ? Vec3{54, 0, 54} : Vec3{54, 0, -54}));
    }
}
BENCHMARK(BM_SetDestinationAcrossTown)->Unit(benchmark::kMicrosecond);

}  // namespace
