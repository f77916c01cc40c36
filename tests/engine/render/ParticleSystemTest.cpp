/*
 * Drives particle effects frame by frame and checks when they emit, stop, restart and remove their
 * objects. A run emits a burst and a steady stream for its duration, and it ends only when the
 * last particle has died. Hiding the object discards the particles at once, while stopping lets
 * them live out their time. Frame counts are chosen around durations and lifetimes at 60 frames a
 * second.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/render/ParticleSystem.h"

namespace eng::test {
namespace {

class Particles : public ::testing::Test {
protected:
    // An effect on a hidden object, set up like a short puff.
    ParticleSystem& Build(const std::function<void(ParticleSystem&)>& tune, bool active = true) {
        ParticleSystem* made = nullptr;
        world.BuildScene([&](World& w) {
            auto& o = w.CreateObject("puff");
            o.SetActive(active);
            made = &o.AddComponent<ParticleSystem>();
            made->burstCount = 5;
            made->rate = 0;
            made->duration = 0.2f;
            made->lifetime = 0.5f;
            // Runs last, so a test can override any of the values set above before the first step.
            tune(*made);
        });
        return *made;
    }
    World world;
};

TEST_F(Particles, PlayBurstsThenStopLetsTheLastParticlesLive) {
    auto& fx = Build([](ParticleSystem& p) { p.playOnAwake = false; });
    world.Step();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 0);
    fx.Play();
    EXPECT_TRUE(fx.isPlaying());
    world.Step();
    // With a rate of 0 the burst is the only source, so the count is exact.
    EXPECT_EQ(fx.particleCount(), 5);
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
    world.Step();
    EXPECT_EQ(fx.particleCount(), 5);
    // A lifetime of 0.5 s is 30 frames, so 40 are enough for the last particle to die.
    StepFrames(world, 40);
    EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(Particles, ANonLoopingRunEndsWhenItsLastParticleIsGone) {
    auto& fx = Build([](ParticleSystem& p) { p.rate = 50; });
    // 20 frames are 0.33 s: emission is over, but no particle has reached its 0.5 s lifetime, so
    // the count still holds everything emitted.
    StepFrames(world, 20);  // past the run's 0.2 s, particles still flying
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_FALSE(fx.isEmitting());
    const int flying = fx.particleCount();
    EXPECT_GT(flying, 5);
    EXPECT_LE(flying, 5 + 11);  // the burst and about 0.2 s x 50
    // The last particle dies by about 0.2 + 0.5 = 0.7 s, and 60 frames in all make a full second.
    StepFrames(world, 40);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(Particles, PlaysWheneverItsObjectIsShown) {
    struct Case {
        bool playOnAwake;
        bool playsWhenShown;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.playOnAwake);
        World fresh;
        ParticleSystem* fx = nullptr;
        fresh.BuildScene([&](World& w) {
            auto& o = w.CreateObject("body vfx");
            o.SetActive(false);
            fx = &o.AddComponent<ParticleSystem>();
            fx->playOnAwake = c.playOnAwake;
            fx->looping = true;
        });
        fresh.Step();
        EXPECT_FALSE(fx->isPlaying());
        fx->Play();  // refused while hidden
        EXPECT_FALSE(fx->isPlaying());
        // The second round shows that hiding does not use up playOnAwake: the effect starts again
        // each time it is shown.
        for (int shown = 0; shown < 2; ++shown) {
            fx->gameObject().SetActive(true);
            // Checked before any step, so showing the object must start the effect immediately.
            EXPECT_EQ(fx->isPlaying(), c.playsWhenShown);
            StepFrames(fresh, 5);
            fx->gameObject().SetActive(false);
            EXPECT_FALSE(fx->isPlaying());
            EXPECT_EQ(fx->particleCount(), 0);  // hidden effects start over
        }
    }
}

TEST_F(Particles, AFinishedEffectRemovesItsObjectOnlyWhenAskedAndNotLooping) {
    struct Case {
        bool looping;
        bool destroyWhenDone;
        bool removed;
    };
    // The looping row never finishes by itself, so destroyWhenDone has nothing to act on.
    const Case cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "looping " << c.looping << " destroyWhenDone " << c.destroyWhenDone);
        World fresh;
        // The reference turns false once the object is gone, where a plain pointer would be left
        // dangling.
        Ref<Object> effect;
        fresh.BuildScene([&](World& w) {
            auto& o = w.CreateObject("explosion");
            auto& fx = o.AddComponent<ParticleSystem>();
            fx.burstCount = 3;
            fx.rate = 0;
            fx.duration = 0.2f;
            fx.lifetime = 0.3f;
            fx.looping = c.looping;
            fx.destroyWhenDone = c.destroyWhenDone;
            effect = Ref<Object>(o);
        });
        // 12 frames are 0.2 s, less than the 0.3 s the burst lives.
        StepFrames(fresh, 12);
        EXPECT_TRUE(effect);  // particles still alive
        // 72 frames in all are 1.2 s, well past the 0.2 + 0.3 = 0.5 s a single run takes.
        StepFrames(fresh, 60);
        EXPECT_EQ(!effect, c.removed);
    }
}

TEST_F(Particles, StoppingAnEffectThatRemovesItselfRemovesItOnceItsParticlesAreGone) {
    auto& fx = Build([](ParticleSystem& p) {
        p.looping = true;
        p.destroyWhenDone = true;
    });
    Ref<Object> effect(fx.gameObject());
    // Half a second is past the 0.2 s duration, so only looping keeps the object alive here.
    StepFrames(world, 30);
    EXPECT_TRUE(effect);
    fx.Stop();
    // The last particles need up to 0.5 s, and 40 frames are 0.67 s. Afterwards fx refers to a
    // removed component, so only the reference is tested.
    StepFrames(world, 40);
    EXPECT_FALSE(effect);
}

TEST_F(Particles, GravityPullsAndParticlesShrinkAndFadeOverTheirLives) {
    auto& fx = Build([](ParticleSystem& p) {
        p.burstCount = 1;
        p.startSpeed = 0;
        p.gravity = 10;
        p.lifetime = 1.0f;
        p.startSize = 0.4f;
        p.endSizeFactor = 0.0f;
    });
    // Has to happen before the first step, since the particle is emitted there and keeps its own
    // position.
    fx.transform().SetPosition(Vec3(1, 5, 2));
    StepFrames(world, 31);  // emitted on the first frame, then 30 frames: half its life
    ASSERT_EQ(fx.particleCount(), 1);
    const auto& p = fx.particles().front();
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.z, 2.0f, 1e-4f);
    // The fall is 0.5 * 10 * 0.5² = 1.25, which leaves y near 3.75. The wide tolerance leaves room
    // for frame-by-frame integration, which differs slightly from the formula.
    EXPECT_NEAR(p.position.y, 5.0f - 0.5f * 10 * 0.25f, 0.1f);
    // Size runs from 0.4 to 0.4 * 0 over the life, so it is 0.2 at the midpoint.
    EXPECT_NEAR(fx.SizeOf(p), 0.2f, 0.01f);
    EXPECT_NEAR(fx.ColorOf(p).a, 0.5f, 0.01f);
}

TEST_F(Particles, ASeededRunRepeatsExactly) {
    auto run = [](std::uint64_t seed) {
        World w;
        // Seeding comes before the scene is built, so no random draw can happen ahead of it.
        w.random().Seed(seed);
        ParticleSystem* fx = nullptr;
        w.BuildScene([&](World& b) {
            fx = &b.CreateObject("dust").AddComponent<ParticleSystem>();
            fx->burstCount = 8;
            fx->spreadAngle = 60;
            fx->speedSpread = 1;
            fx->shapeRadius = 0.5f;
        });
        StepFrames(w, 10);
        std::vector<Vec3> out;
        for (auto& p : fx->particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    // Without this, a run that ignored the random settings would pass the equality check above.
    EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace eng::test
