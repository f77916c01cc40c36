// Physics costs: the contact pass with many moving bodies among trigger volumes, a character move among
// solids, and an overlap query.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Counts what it hears, so the pass pays for delivery as the game would.
class Listener : public eng::Behaviour<Listener> {
public:
    int heard = 0;
    void OnTriggerEnter(eng::Collider&) override { ++heard; }
    void OnTriggerExit(eng::Collider&) override { ++heard; }
};

constexpr float kArea = 150;  // bodies and volumes spread over a square of this side on the ground

// Static trigger volumes (boxes of varied yaw, a quarter of them spheres), each with a listener.
void AddVolumes(eng::World& w, std::mt19937& rng, int count, float area = kArea) {
    std::uniform_real_distribution<float> pos(-area / 2, area / 2), size(2, 6), yaw(0, 90);
    for (int i = 0; i < count; ++i) {
        eng::Object& o = w.CreateObject("volume");
        o.transform().SetPosition(eng::Vec3(pos(rng), 0, pos(rng)));
        if (i % 4 == 0) {
            auto& s = o.AddComponent<eng::SphereCollider>();
            s.radius = size(rng) / 2;
            s.SetIsTrigger(true);
        } else {
            o.transform().SetEulerAngles(eng::Vec3(0, yaw(rng), 0));
            auto& b = o.AddComponent<eng::BoxCollider>();
            b.size = eng::Vec3(size(rng), 2, size(rng));
            b.SetIsTrigger(true);
        }
        o.AddComponent<Listener>();
    }
}

// The circular path of one body: at time t it is at origin + radius * (cos a, 0, sin a) with a =
// phase + t * speed, in radians. The transform belongs to the world, which must outlive the list.
struct Mover {
    eng::Transform* transform;
    eng::Vec3 origin;
    float radius, phase, speed;
};

// Kinematic bodies (car-like boxes and person-like spheres) circling over trigger volumes, moved by writes
// each frame, spread over a square of the given side. The game's count is 500 bodies over 200 volumes on
// 150 m; the other sizes keep that density, so work that grows in proportion to the colliders keeps
// "ns_per_collider" flat.
struct CirclingScene {
    eng::World world;
    std::vector<Mover> movers;
    float t = 0;
    static constexpr float kStep = 1.0f / 60;

    CirclingScene(int bodies, int volumes, float area) {
        std::mt19937 rng(7);
        world.BuildScene([&](eng::World& w) {
            AddVolumes(w, rng, volumes, area);
            std::uniform_real_distribution<float> pos(-area / 2, area / 2), radius(3, 12), phase(0, 6.28f);
            for (int i = 0; i < bodies; ++i) {
                eng::Object& o = w.CreateObject("body");
                o.AddComponent<eng::Rigidbody>().isKinematic = true;
                if (i % 2 == 0)
                    o.AddComponent<eng::BoxCollider>().size = eng::Vec3(1.8f, 1.5f, 4);
                else
                    o.AddComponent<eng::SphereCollider>().radius = 0.5f;
                o.AddComponent<Listener>();
                movers.push_back({&o.transform(), eng::Vec3(pos(rng), 0.5f, pos(rng)), radius(rng),
                                  phase(rng), 0.3f + 0.02f * static_cast<float>(i % 10)});
            }
        });
    }
    void Move() {
        t += kStep;
        for (auto& m : movers) {
            const float a = m.phase + t * m.speed;
            m.transform->SetPosition(m.origin + eng::Vec3(std::cos(a), 0, std::sin(a)) * m.radius);
            m.transform->SetEulerAngles(eng::Vec3(0, -a * 57.2958f, 0));
        }
    }
};

// Times `work` (which returns how many colliders it covered) once per iteration, with the scene's moves
// untimed beside it, and reports the time per collider.
template <class Work>
void TimePerCollider(benchmark::State& state, CirclingScene& scene, Work work) {
    double covered = 0;
    for (auto _ : state) {
        scene.Move();
        const auto start = std::chrono::steady_clock::now();
        covered += static_cast<double>(work());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["ns_per_collider"] =
        benchmark::Counter(covered, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

CirclingScene SceneOf(const benchmark::State& state) {
    return CirclingScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                         static_cast<float>(state.range(2)));
}

// The four sizes of the same density.
void SameDensity(benchmark::internal::Benchmark* b) {
    b->Args({125, 50, 75})
        ->Args({500, 200, 150})
        ->Args({2000, 800, 300})
        ->Args({8000, 3200, 600})
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

// One iteration is one contact pass over the circling scene.
void BM_ContactPass(benchmark::State& state) {
    CirclingScene scene = SceneOf(state);
    auto& physics = scene.world.GetSystem<eng::PhysicsWorld>();
    scene.Move();
    physics.Simulate(CirclingScene::kStep);
    std::size_t contacts = 0;
    TimePerCollider(state, scene, [&] {
        physics.Simulate(CirclingScene::kStep);
        contacts += physics.contactCount();
        return physics.colliderCount();
    });
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ContactPass)->Apply(SameDensity);

// The floor under the contact pass: one iteration reads the world shape and bounds of every collider of
// the circling scene once, as any pass must.
void BM_ColliderShapes(benchmark::State& state) {
    CirclingScene scene = SceneOf(state);
    const std::vector<eng::Collider*> colliders = scene.world.FindObjectsOfType<eng::Collider>();
    eng::Vec3 sum(0);
    TimePerCollider(state, scene, [&] {
        for (const eng::Collider* c : colliders)
            if (c->isActiveAndEnabled()) sum += c->WorldShape().bounds().max;
        benchmark::DoNotOptimize(sum);
        return colliders.size();
    });
    state.counters["colliders"] = static_cast<double>(colliders.size());
}
BENCHMARK(BM_ColliderShapes)->Apply(SameDensity);

// One iteration is the player's two moves of a frame (gravity, then a walk) on a floor among 100 solid
// crates and 200 trigger volumes; "per_move" is the time of one move.
void BM_CharacterMove(benchmark::State& state) {
    eng::World world;
    std::mt19937 rng(11);
    eng::CharacterController* cc = nullptr;
    world.BuildScene([&](eng::World& w) {
        eng::Object& floor = w.CreateObject("floor");
        floor.transform().SetPosition(eng::Vec3(0, -0.5f, 0));
        floor.AddComponent<eng::BoxCollider>().size = eng::Vec3(kArea, 1, kArea);
        std::uniform_real_distribution<float> pos(-10, 10);
        for (int i = 0; i < 100; ++i) {
            eng::Object& crate = w.CreateObject("crate");
            crate.transform().SetPosition(eng::Vec3(pos(rng) * 3, 0.5f, pos(rng) * 3));
            crate.AddComponent<eng::BoxCollider>();
        }
        AddVolumes(w, rng, 200);
        eng::Object& player = w.CreateObject("player");
        player.transform().SetPosition(eng::Vec3(0, 1.01f, 0));
        cc = &player.AddComponent<eng::CharacterController>();
    });
    world.Step();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        cc->Move(eng::Vec3(0, -0.1f, 0));
        cc->Move(eng::Vec3(std::cos(t * 0.3f), 0, std::sin(t * 0.7f)) * 0.1f);
    }
    state.counters["per_move"] =
        benchmark::Counter(2 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

// One iteration is the player's ground check among 301 colliders; "per_query" is its time.
void BM_OverlapSphereAny(benchmark::State& state) {
    eng::World world;
    std::mt19937 rng(5);
    world.BuildScene([&](eng::World& w) {
        eng::Object& floor = w.CreateObject("floor");
        floor.SetLayer(8);
        floor.transform().SetPosition(eng::Vec3(0, -0.5f, 0));
        floor.AddComponent<eng::BoxCollider>().size = eng::Vec3(kArea, 1, kArea);
        AddVolumes(w, rng, 200);
        std::uniform_real_distribution<float> pos(-kArea / 2, kArea / 2);
        for (int i = 0; i < 100; ++i) {
            eng::Object& crate = w.CreateObject("crate");
            crate.transform().SetPosition(eng::Vec3(pos(rng), 0.5f, pos(rng)));
            crate.AddComponent<eng::BoxCollider>();
        }
    });
    const eng::LayerMask ground = eng::LayerMask::Of({8});
    bool hit = false;
    for (auto _ : state) {
        hit = eng::Physics::OverlapSphereAny(eng::Vec3(1, 0.1f, 1), 0.3f, ground);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["per_query"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverlapSphereAny)->Unit(benchmark::kNanosecond);

}  // namespace
