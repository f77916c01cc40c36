// Where the time to the first frame goes: each step the program takes before its first image, on its own,
// and the whole path from nothing to the first frame read back. The first frame is the splash scene's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FontAtlas.h"
#include "app/Gl.h"
#include "app/OffscreenContext.h"
#include "app/PngWriter.h"
#include "app/RenderTarget.h"
#include "app/Renderer.h"
#include "app/Shaders.h"
#include "app/Synth.h"
#include "app/UiRenderer.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/RenderCollect.h"
#include "engine/ui/UiCollect.h"
#include "scenes/GameScene.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Times `build` in a fresh context per iteration (so that no driver cache of this process helps) and
// returns how many iterations it succeeded.
template <class Build>
int InFreshContexts(benchmark::State& state, Build build) {
    int done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto context = app::OffscreenContext::Create();
        state.ResumeTiming();
        done += context && build();
        glFinish();
    }
    return done;
}

// The splash scene built and stepped once, collected into what the renderer draws.
eng::RenderFrame SplashFrame(eng::World& world) {
    world.screenSize = {kWidth, kHeight};
    scenes::RegisterScenes(world);
    world.LoadSceneNow(scenes::kSplashSceneIndex);
    world.Step(1.0 / 60);
    eng::RenderFrame frame;
    eng::CollectRenderFrame(world, frame);
    eng::CollectUiFrame(world, frame);
    frame.uiSize = {kWidth, kHeight};
    return frame;
}

// A fresh context with an initialised renderer; false, with the benchmark skipped, without GL.
bool StartRenderer(benchmark::State& state, std::unique_ptr<app::OffscreenContext>& context,
                   app::Renderer& renderer) {
    context = app::OffscreenContext::Create();
    if (context && renderer.Init(false)) return true;
    state.SkipWithError("no offscreen GL");
    return false;
}

// One iteration creates an offscreen GL context and releases it.
void BM_StartGlContext(benchmark::State& state) {
    int made = 0;
    for (auto _ : state) made += app::OffscreenContext::Create() != nullptr;
    state.counters["contexts"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartGlContext)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration compiles and links every shader program of the renderer in a fresh context.
void BM_StartShaders(benchmark::State& state) {
    const int built = InFreshContexts(state, [] {
        app::Shaders shaders;
        return shaders.Build(false) && shaders.BuildRest();
    });
    state.counters["programs"] = 5.0 * built / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartShaders)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration bakes the UI font into its bitmap.
void BM_StartFontAtlas(benchmark::State& state) {
    std::size_t pixels = 0;
    for (auto _ : state) {
        app::FontAtlas font;
        font.Bake({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                  1024, 512);
        pixels += font.bitmap().size();
    }
    state.counters["pixels"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartFontAtlas)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration paints the UI atlas on the CPU: every sprite, the font and the mip levels.
void BM_StartUiAtlas(benchmark::State& state) {
    std::size_t levels = 0;
    for (auto _ : state) levels += app::UiRenderer::PaintAtlas().levels.size();
    state.counters["mip_levels"] = static_cast<double>(levels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartUiAtlas)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration synthesises every music and effect clip (the windowed program does it on a worker).
void BM_StartSynthClips(benchmark::State& state) {
    std::size_t clips = 0;
    for (auto _ : state) clips += app::Synth::BuildAll().size();
    state.counters["clips"] = static_cast<double>(clips) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartSynthClips)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration registers the scenes, builds the first one and runs its first frame.
void BM_StartSceneBuild(benchmark::State& state) {
    eng::Debug::SetEcho(false);
    std::size_t objects = 0;
    for (auto _ : state) {
        eng::World world;
        world.screenSize = {kWidth, kHeight};
        scenes::RegisterScenes(world);
        world.LoadSceneNow(scenes::kSplashSceneIndex);
        world.Step();
        objects += world.objectCount();
    }
    state.counters["objects"] = static_cast<double>(objects) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration initialises the renderer in a fresh context: its shaders, meshes, and the UI atlas with
// the sprites and the font.
void BM_StartRendererInit(benchmark::State& state) {
    const int ready = InFreshContexts(state, [] {
        app::Renderer renderer;
        return renderer.Init(false);
    });
    state.counters["renderers"] = static_cast<double>(ready) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartRendererInit)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration draws the splash scene's first frame into a fresh target (the argument is its samples:
// screenshots use 4) with a fresh renderer and reads it back: the driver's first use of each program and
// buffer, and what multisampling adds to it.
void BM_StartFirstDraw(benchmark::State& state) {
    eng::Debug::SetEcho(false);
    std::size_t pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<app::OffscreenContext> context;
        app::Renderer renderer;
        if (!StartRenderer(state, context, renderer)) return;
        eng::World world;
        const eng::RenderFrame frame = SplashFrame(world);
        glFinish();
        state.ResumeTiming();
        app::RenderTarget target(kWidth, kHeight, static_cast<int>(state.range(0)));
        target.Bind();
        renderer.Draw(frame, target.size(), 0);
        pixels += target.ReadPixels().size() / 4;
    }
    state.counters["pixels"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartFirstDraw)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration writes the splash's first frame as a PNG file (what a screenshot ends with).
void BM_StartWriteScreenshot(benchmark::State& state) {
    eng::Debug::SetEcho(false);
    std::unique_ptr<app::OffscreenContext> context;
    app::Renderer renderer;
    if (!StartRenderer(state, context, renderer)) return;
    eng::World world;
    app::RenderTarget target(kWidth, kHeight, 1);
    target.Bind();
    renderer.Draw(SplashFrame(world), target.size(), 0);
    const std::vector<std::uint8_t> pixels = target.ReadPixels();
    const std::string file =
        (std::filesystem::temp_directory_path() / "checkpoint-startup-bench.png").string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        app::PngWriter::Write(file, kWidth, kHeight, pixels);
        bytes += std::filesystem::file_size(file);
    }
    std::filesystem::remove(file);
    state.counters["file_bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartWriteScreenshot)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration is the whole path of `checkpoint --screenshot --frames 1`: the UI atlas painted on a worker
// while the context is made, the renderer (shaders, meshes, atlas upload), scene, one step, the target (one
// sample: the splash is not multisampled), the draw and the read-back of the first frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    eng::Debug::SetEcho(false);
    std::size_t pixels = 0;
    for (auto _ : state) {
        app::UiRenderer::PaintAtlasAhead();  // as the program does, while the context is made
        std::unique_ptr<app::OffscreenContext> context;
        app::Renderer renderer;
        if (!StartRenderer(state, context, renderer)) return;
        eng::World world;
        const eng::RenderFrame frame = SplashFrame(world);
        app::RenderTarget target(kWidth, kHeight, 1);
        target.Bind();
        renderer.Draw(frame, target.size(), 0);
        pixels += target.ReadPixels().size() / 4;
    }
    state.counters["pixels"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
