// Collecting a frame's drawing data from a scene of meshes (cars of a body and four wheels under a root),
// and one animation phase of many animators with a clip event each loop.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCollect.h"

namespace {

void BM_CollectRenderFrame(benchmark::State& state) {
    eng::World world;
    const int renderers = static_cast<int>(state.range(0));
    world.BuildScene([&](eng::World& w) {
        w.CreateObject("Main Camera").AddComponent<eng::Camera>();
        auto shared = eng::Material::Standard();
        // Each car has five renderers, one body and four wheels, while its root has none: 500
        // gives 100 cars. The argument should be a multiple of five, or the items reported below
        // exceed the renderers created.
        for (int i = 0; i < renderers / 5; ++i) {
            auto& car = w.CreateObject("car");
            // Cars stand 40 to a row, 3 m apart, with rows 6 m apart: car 99 is at x = 57, z = 12.
            car.transform().SetPosition(
                eng::Vec3(static_cast<float>(i % 40) * 3.0f, 0, static_cast<float>(i / 40) * 6.0f));
            auto& body = w.CreateObject("body", &car);
            // The body carries two materials and each wheel one, so the collector meets both
            // cases.
            body.AddComponent<eng::MeshRenderer>().SetSharedMaterials({shared, eng::Material::Luggage()});
            for (int k = 0; k < 4; ++k) {
                // Wheels hang under the body, not the root, so their world position depends on two
                // ancestors.
                auto& wheel = w.CreateObject("wheel", &body);
                // The lowest bit of k picks the side and k < 2 the end: k = 0 is at (-1, 0.3, 1.5)
                // and k = 3 at (1, 0.3, -1.5).
                wheel.transform().SetLocalPosition(
                    eng::Vec3(k % 2 ? 1.0f : -1.0f, 0.3f, k < 2 ? 1.5f : -1.5f));
                wheel.AddComponent<eng::MeshRenderer>().SetSharedMaterial(shared);
            }
        }
    });
    world.Step();
    // Kept outside the loop so that storage it has already grown can serve later iterations.
    eng::RenderFrame frame;
    for (auto _ : state) {
        eng::CollectRenderFrame(world, frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.SetItemsProcessed(state.iterations() * renderers);
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
}
BENCHMARK(BM_CollectRenderFrame)->Arg(500)->Arg(2000);

class FootstepSink : public eng::Behaviour<FootstepSink> {
public:
    int steps = 0;
    bool OnAnimationEvent(std::string_view name, int) override {
        // The order matters: steps is raised only when the name matches, and the comparison then
        // yields true. Other events return false and are not counted.
        return name == "PlayParticle" && ++steps > 0;
    }
};

void BM_AnimatorPhase(benchmark::State& state) {
    eng::World world;
    const int count = static_cast<int>(state.range(0));
    world.BuildScene([&](eng::World& w) {
        for (int i = 0; i < count; ++i) {
            auto& o = w.CreateObject("walker");
            auto& a = o.AddComponent<eng::Animator>();
            a.AddParameter("speed", eng::AnimatorParameterKind::Float);
            a.AddState("Idle", 2.0f, true);
            a.AddState("Walk", 0.5f, true);
            a.AddTransition("Idle", "Walk", {{"speed", eng::AnimatorConditionOp::Greater, 0.1f}});
            a.AddEvent("Walk", 0.25f, "PlayParticle", 1);
            // 1.0 passes the 0.1 threshold, so the animator can leave Idle for Walk, the state
            // that has the event. No transition leads back.
            a.SetFloat("speed", 1.0f);
            o.AddComponent<FootstepSink>();
        }
    });
    world.Step();
    // Only the animation phase runs here, so the other phases of a frame are not in the figure.
    for (auto _ : state) world.RunPhase(eng::FramePhase::Animation);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorPhase)->Arg(100)->Arg(1000);

}  // namespace
