/*
 * Runs tweens on a material float and follows them to their end, through a kill and past the
 * destruction of the renderer. Tweens are looked up by material, which works because a renderer
 * keeps handing out the same instance of its own.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"

namespace eng::test {
namespace {

class MaterialTweens : public ::testing::Test {
protected:
    void SetUp() override {
        world.BuildScene([&](World& w) {
            renderer = &w.CreateObject("luggage").AddComponent<MeshRenderer>();
            // Slot 0 starts with an origin of 5000 and slot 1 with -50, so a write to the wrong
            // slot shows.
            renderer->SetSharedMaterials({Material::Standard(), Material::Luggage()});
        });
        world.Step();
    }
    World world;
    MeshRenderer* renderer = nullptr;
};

TEST_F(MaterialTweens, EndsAtItsValueOnTheRenderersOwnMaterial) {
    // From -50 to 50 in one second, 30 frames land near the middle; the test asks only for a value
    // strictly between the ends.
    Tween::MaterialFloat(*renderer->material(1), "origin", 50.0f, 1.0f).SetEase(Ease::Linear);
    StepFrames(world, 30);
    const float halfway = renderer->material(1)->GetFloat("origin");
    EXPECT_GT(halfway, -50.0f);
    EXPECT_LT(halfway, 50.0f);
    EXPECT_TRUE(Tween::IsTweening(*renderer->material(1)));
    // That makes 70 frames in all, past the 60 the tween needs.
    StepFrames(world, 40);
    EXPECT_FLOAT_EQ(renderer->material(1)->GetFloat("origin"), 50.0f);
    EXPECT_FALSE(Tween::IsTweening(*renderer->material(1)));
    EXPECT_FLOAT_EQ(renderer->material(0)->GetFloat("origin"), 5000.0f);
}

TEST_F(MaterialTweens, AKillThroughALaterAccessStopsItWhereItIs) {
    bool completed = false;
    Tween::MaterialFloat(*renderer->material(), "origin", 0.0f, 1.0f).OnComplete([&] { completed = true; });
    StepFrames(world, 20);
    // Another access returns the same instance, so the kill finds the tween.
    EXPECT_EQ(Tween::Kill(*renderer->material()), 1);
    const float stopped = renderer->material()->GetFloat("origin");
    // Another 60 frames pass the tween's planned end, so a tween still alive would have moved the
    // value or completed.
    StepFrames(world, 60);
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("origin"), stopped);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween::IsTweening(*renderer->material()));
}

TEST_F(MaterialTweens, ATweenOnADestroyedRenderersMaterialIsDroppedQuietly) {
    bool completed = false;
    Tween::MaterialFloat(*renderer->material(), "origin", 0.0f, 1.0f).OnComplete([&] { completed = true; });
    StepFrames(world, 10);
    // From here on the renderer pointer must not be used, which leaves the callback flag as the
    // thing to check.
    world.Destroy(renderer->gameObject());
    StepFrames(world, 80);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace eng::test
