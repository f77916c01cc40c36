// Engine core costs per frame: resuming routines, per-frame updates and the idle floor of a large scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/Compat.h"  // std::coroutine_handle
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiInput.h"

namespace {

// Work done, counted by the components themselves, so that a benchmark whose loop does nothing shows 0.
long g_resumes = 0;
long g_updates = 0;

class Ticker : public eng::Behaviour<Ticker> {
public:
    eng::Routine Loop() {
        for (;;) {
            co_await eng::NextFrame();
            ++g_resumes;
        }
    }
};

class Idle : public eng::Behaviour<Idle> {};

class Spinner : public eng::Behaviour<Spinner> {
public:
    void OnUpdate() override {
        angle += 0.5f;  // the trivial work of a per-frame update
        ++g_updates;
    }
    float angle = 0;
};

// Reports the counted work per iteration and the time per unit of it.
void ReportWork(benchmark::State& state, long done, const char* perIteration, const char* nsPer) {
    const double total = static_cast<double>(done);
    state.counters[perIteration] = total / static_cast<double>(state.iterations());
    state.counters[nsPer] =
        benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(done);
}

// One iteration is one frame of a world whose N components each run a routine that waits one frame in a
// loop: every routine resumes once per iteration. Shows the cost per routine per frame and how it grows.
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
    g_resumes = 0;
    for (auto _ : state) world.Step();
    ReportWork(state, g_resumes, "resumes", "ns_per_resume");
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor under BM_RoutineResume: a bare coroutine that counts and suspends, with no scheduler, kept in a
// plain list of handles. One iteration resumes each of the N coroutines once.
long g_bareResumes = 0;

struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

BareCoroutine BareLoop() {
    for (;;) {
        co_await std::suspend_always{};
        ++g_bareResumes;
    }
}

void BM_BareCoroutineResume(benchmark::State& state) {
    std::vector<std::coroutine_handle<>> handles;
    for (long i = 0; i < state.range(0); ++i) handles.push_back(BareLoop().handle);
    for (auto h : handles) h.resume();  // to the first suspension
    g_bareResumes = 0;
    for (auto _ : state)
        for (auto h : handles) h.resume();
    for (auto h : handles) h.destroy();
    ReportWork(state, g_bareResumes, "resumes", "ns_per_resume");
}
BENCHMARK(BM_BareCoroutineResume)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Every engine service, as the game scene has them.
void AddEveryService(eng::World& world) {
    world.GetSystem<eng::PhysicsWorld>();
    world.GetSystem<eng::UiInput>();
    world.GetSystem<eng::NavMeshSystem>();
    world.GetSystem<eng::AnimatorSystem>();
    world.GetSystem<eng::TweenSystem>();
    world.GetSystem<eng::VirtualCameraSystem>();
    world.GetSystem<eng::RenderSystem>();
}

// 10,000 objects in groups of ten under a parent, each with a component T.
template <class T>
void BuildTenThousand(eng::World& world) {
    world.BuildScene([&](eng::World& w) {
        eng::Object* parent = nullptr;
        for (int i = 0; i < 10000; ++i) {
            auto& o = w.CreateObject("o", i % 10 == 0 ? nullptr : parent);
            if (i % 10 == 0) parent = &o;
            o.AddComponent<T>();
        }
    });
}

// Every service and 10,000 objects with a component T, past their first frame.
template <class T>
void PrepareTenThousand(eng::World& world) {
    AddEveryService(world);
    BuildTenThousand<T>(world);
    world.Step();
    g_updates = 0;
}

// The scene above, then one frame per iteration.
template <class T>
void RunFramesOfTenThousand(benchmark::State& state, eng::World& world) {
    PrepareTenThousand<T>(world);
    for (auto _ : state) world.Step();
}

// One iteration is a whole frame of a scene with 10,000 objects whose components have no per-frame
// update, with every engine service running its (idle) phase: the floor of a frame. Such components
// leave the update list, so "updates" stays 0 and the figure does not grow with the objects.
void BM_IdleFrame(benchmark::State& state) {
    eng::World world;
    RunFramesOfTenThousand<Idle>(state, world);
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["updates"] = static_cast<double>(g_updates) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// One iteration is a whole frame of the same scene where each of the 10,000 components has a per-frame
// update doing trivial work: what the update list costs per component.
void BM_UpdateFrame(benchmark::State& state) {
    eng::World world;
    RunFramesOfTenThousand<Spinner>(state, world);
    ReportWork(state, g_updates, "updates", "ns_per_update");
}
BENCHMARK(BM_UpdateFrame)->Unit(benchmark::kMicrosecond);

// One iteration calls OnUpdate on each of the same 10,000 components straight from an array of pointers,
// asking for the one 24 places ahead as the pass does, with nothing of the engine around the calls: the floor
// that BM_UpdateFrame is measured against on this machine.
void BM_UpdateFloor(benchmark::State& state) {
    eng::World world;
    PrepareTenThousand<Spinner>(world);
    std::vector<eng::Component*> list;
    for (Spinner* s : world.FindObjectsOfType<Spinner>()) list.push_back(s);
    for (auto _ : state) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i + 24 < list.size()) __builtin_prefetch(list[i + 24]);
            list[i]->OnUpdate();
        }
        benchmark::ClobberMemory();
    }
    ReportWork(state, g_updates, "updates", "ns_per_update");
}
BENCHMARK(BM_UpdateFloor)->Unit(benchmark::kMicrosecond);

// One iteration builds a scene of N objects with an updating component each and runs its first frame,
// where every component starts, joins the update list and updates once; the world is torn down untimed.
// The time per component stays flat as N grows while joining the list costs the same at any length.
void BM_UpdateListBuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    g_updates = 0;
    for (auto _ : state) {
        auto world = std::make_unique<eng::World>();
        world->BuildScene([&](eng::World& w) {
            for (int i = 0; i < n; ++i) w.CreateObject("o").AddComponent<Spinner>();
        });
        world->Step();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    ReportWork(state, g_updates, "components", "ns_per_component");
}
BENCHMARK(BM_UpdateListBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

class PartA : public eng::Behaviour<PartA> {};
class PartB : public eng::Behaviour<PartB> {};
class PartC : public eng::Behaviour<PartC, PartB> {};  // found as a PartB too

// 10,000 objects of four components each, past their first frame.
std::vector<eng::Object*> PrepareFourParts(eng::World& world) {
    std::vector<eng::Object*> objects;
    world.BuildScene([&](eng::World& w) {
        for (int i = 0; i < 10000; ++i) {
            eng::Object& o = w.CreateObject("o");
            o.AddComponent<Idle>();
            o.AddComponent<PartA>();
            o.AddComponent<PartC>();
            o.AddComponent<Spinner>();
            objects.push_back(&o);
        }
    });
    world.Step();
    return objects;
}

// One iteration asks each of those objects for two components by type, a base type whose derived type is
// the third component and the type of the last, so that each lookup passes others first. `found` tells
// how many of an object's two it found; the lookups that found theirs are counted.
template <class Found>
void CountLookups(benchmark::State& state, Found found) {
    eng::World world;
    const std::vector<eng::Object*> objects = PrepareFourParts(world);
    long done = 0;
    for (auto _ : state)
        for (const eng::Object* o : objects) done += found(*o);
    ReportWork(state, done, "lookups", "ns_per_lookup");
}

void BM_GetComponent(benchmark::State& state) {
    CountLookups(state, [](const eng::Object& o) {
        return (o.GetComponent<PartB>() != nullptr) + (o.GetComponent<Spinner>() != nullptr);
    });
}
BENCHMARK(BM_GetComponent)->Unit(benchmark::kMicrosecond);

// The same lookups made by a dynamic_cast of each component in turn, for comparison.
template <class T>
T* FirstByCast(const eng::Object& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
void BM_GetComponentByCast(benchmark::State& state) {
    CountLookups(state, [](const eng::Object& o) {
        return (FirstByCast<PartB>(o) != nullptr) + (FirstByCast<Spinner>(o) != nullptr);
    });
}
BENCHMARK(BM_GetComponentByCast)->Unit(benchmark::kMicrosecond);

// 600 cars of 21 transforms each (a body, four parts on it, four pieces on each part), every matrix read
// once. One iteration moves every car, which marks its transforms stale, and reads every transform's matrix
// again, as a frame's movers and then its drawing do. Counts the transforms read.
void BM_MoveSubtrees(benchmark::State& state) {
    eng::World world;
    std::vector<eng::Transform*> cars, all;
    world.BuildScene([&](eng::World& w) {
        for (int i = 0; i < 600; ++i) {
            eng::Object& car = w.CreateObject("car");
            cars.push_back(&car.transform());
            all.push_back(&car.transform());
            for (int j = 0; j < 4; ++j) {
                eng::Object& part = w.CreateObject("part", &car);
                part.transform().SetLocalPosition({static_cast<float>(j), 0.5f, 0});
                all.push_back(&part.transform());
                for (int k = 0; k < 4; ++k) {
                    eng::Object& piece = w.CreateObject("piece", &part);
                    piece.transform().SetLocalPosition({0, static_cast<float>(k), 0.25f});
                    all.push_back(&piece.transform());
                }
            }
        }
    });
    world.Step();
    for (eng::Transform* t : all) benchmark::DoNotOptimize(t->localToWorld());
    long read = 0;
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        for (eng::Transform* car : cars) car->SetLocalPosition({x, 0, 0});
        for (eng::Transform* t : all) benchmark::DoNotOptimize(t->localToWorld()[3][0]);
        read += static_cast<long>(all.size());
    }
    ReportWork(state, read, "transforms", "ns_per_transform");
}
BENCHMARK(BM_MoveSubtrees)->Unit(benchmark::kMicrosecond);

}  // namespace
