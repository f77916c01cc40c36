/*
 * Checks the props around a threat: a weapon box that grows in and turns its lid, a timer bomb
 * that wrecks a lane, and a component that darkens materials. The objects are built by hand inside
 * BuildScene and then stepped at 60 frames a second, so durations appear as frame counts. Most
 * effects are tweens, so the checks look at a value partway, at its end, or after it has been
 * stopped.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameTestSupport.h"
#include "game/customs/Blacked.h"
#include "game/customs/Customs.h"
#include "game/customs/TimerBomb.h"
#include "game/customs/WeaponBox.h"

namespace game::test {
namespace {

class ThreatPropsTest : public GameTest {
protected:
    // Model and lid are separate children, so growing the model and turning the lid can be watched
    // apart from the box's own transform. The world owns the box; the pointer is only for looking
    // at it.
    WeaponBox* MakeBox() {
        WeaponBox* box = nullptr;
        world.BuildScene([&](eng::World& w) {
            eng::Object& o = w.CreateObject("WeaponBox");
            box = &o.AddComponent<WeaponBox>();
            box->boxModel = eng::Ref<eng::Transform>(w.CreateObject("Model", &o).transform());
            box->lid = eng::Ref<eng::Transform>(w.CreateObject("Lid", &o).transform());
        });
        return box;
    }
    // The lid's turn about its own x axis, in degrees (0..360).
    static float LidTurn(const WeaponBox& box) {
        // atan2 on x and w gives half the turn even past 180 degrees, where an Euler angle would
        // fold back. A turn of 240 has the half angle 120; with the quaternion's sign flipped it
        // reads -120, and adding 360 gives 240 again. The small threshold keeps rounding noise
        // just below 0 from being reported as almost 360.
        const eng::Quat q = box.lid->localRotation();
        const float angle = glm::degrees(2.0f * std::atan2(q.x, q.w));
        return angle < -1e-3f ? angle + 360.0f : angle;
    }
};

TEST_F(ThreatPropsTest, ABoxGrowsInOverItsScaleUpDuration) {
    WeaponBox* box = MakeBox();
    world.Step();
    EXPECT_LT(box->boxModel->localScale().x, 0.2f);
    // With the step above this makes 20 frames; 0.3 s is 18, which leaves two to spare.
    StepFrames(world, 19);  // 0.3 s
    EXPECT_NEAR(box->boxModel->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ThreatPropsTest, EachCloseAddsAHundredAndTwentyDegrees) {
    WeaponBox* box = MakeBox();
    world.Step();
    box->Close();
    StepFrames(world, 20);
    EXPECT_NEAR(LidTurn(*box), 120.0f, 0.1f);
    // The second close turns on from 120 to 240, so the turn is relative to where the lid stands
    // and closing twice is not a no-op.
    box->Close();
    StepFrames(world, 20);
    EXPECT_NEAR(LidTurn(*box), 240.0f, 0.1f);
}

TEST_F(ThreatPropsTest, InstantCloseFreezesTheLidWhereItIs) {
    WeaponBox* box = MakeBox();
    world.Step();
    // A tween on the box itself, so that InstantClose has a movement to stop besides the lid's
    // turn.
    eng::Tween::Move(box->transform(), eng::Vec3(0, 5, 0), 1.0f);
    box->Close();
    // Six frames are 0.1 s, too short for the lid to finish. The strict bounds below confirm that
    // it was caught mid-turn; otherwise standing still afterwards would prove nothing.
    StepFrames(world, 6);
    box->InstantClose();
    const float turned = LidTurn(*box);
    const float height = box->transform().position().y;
    EXPECT_GT(turned, 1.0f);
    EXPECT_LT(turned, 119.0f);
    StepFrames(world, 60);
    EXPECT_FLOAT_EQ(LidTurn(*box), turned);
    EXPECT_FLOAT_EQ(box->transform().position().y, height);
    EXPECT_NEAR(box->boxModel->localScale().x, 1.0f, 1e-4f) << "the grow-in is the model's, not the box's";
}

struct BombCase {
    bool withLane;
};

class TimerBombTest : public ThreatPropsTest, public ::testing::WithParamInterface<BombCase> {};

// The same fuse runs with and without a lane. With one, the explosion shows the wrecked road and
// hides the rail; without one, both objects must stay as they were built.
TEST_P(TimerBombTest, ShakesThroughTheFuseThenBlowsUpAndGoesFiveSecondsLater) {
    TimerBomb* bomb = nullptr;
    Customs* lane = nullptr;
    eng::Object *wreck = nullptr, *rail = nullptr;
    world.BuildScene([&](eng::World& w) {
        eng::Object& laneObject = w.CreateObject("Lane");
        lane = &laneObject.AddComponent<Customs>();
        lane->type = CustomType::Trains;
        wreck = &w.CreateObject("Wreck", &laneObject);
        wreck->SetActive(false);
        rail = &w.CreateObject("Rail", &laneObject);
        lane->brokenRoads = eng::Ref<eng::Object>(*wreck);
        lane->railsToHide = {eng::Ref<eng::Object>(*rail)};
        eng::Object& o = w.CreateObject("Bomb");
        bomb = &o.AddComponent<TimerBomb>();
        bomb->dynamite = eng::Ref<eng::Object>(w.CreateObject("Dynamite", &o));
        bomb->explosion = eng::Ref<eng::Object>(w.CreateObject("Explosion", &o));
        bomb->explosion->SetActive(false);
    });
    world.Step();
    // Tells whether the bomb's object still exists at the end, when the raw bomb pointer may no
    // longer be used.
    eng::Ref<eng::Object> bombObject(bomb->gameObject());
    bomb->BOOM(GetParam().withLane ? lane : nullptr);
    StepFrames(world, 30);
    EXPECT_TRUE(eng::Tween::IsTweening(bomb->dynamite->transform()));
    EXPECT_TRUE(bomb->dynamite->activeSelf());
    StepFrames(world, 92);  // past the 2 s fuse
    EXPECT_FALSE(bomb->dynamite->activeSelf());
    EXPECT_TRUE(bomb->explosion->activeSelf());
    EXPECT_EQ(wreck->activeSelf(), GetParam().withLane);
    EXPECT_EQ(rail->activeSelf(), !GetParam().withLane);
    // Counted from BOOM, the blast falls near frame 120 and the removal near 420. This brings the
    // count to 412, where the object must still exist, and the next 20 frames to 432, where it
    // must be gone.
    StepFrames(world, 60 * 5 - 10);
    EXPECT_TRUE(bombObject);
    StepFrames(world, 20);
    EXPECT_FALSE(bombObject);
}

INSTANTIATE_TEST_SUITE_P(Lanes, TimerBombTest, ::testing::Values(BombCase{true}, BombCase{false}),
                         [](const auto& info) { return info.param.withLane ? "WithLane" : "WithoutLane"; });

TEST_F(ThreatPropsTest, BlackedDarkensEveryMaterialOfItsRenderer) {
    eng::MeshRenderer* renderer = nullptr;
    world.BuildScene([&](eng::World& w) {
        eng::Object& o = w.CreateObject("Prop");
        renderer = &o.AddComponent<eng::MeshRenderer>();
        // Two slots, because darkening only the first material would otherwise go unnoticed.
        renderer->SetSharedMaterials({eng::Material::Standard(), eng::Material::Standard()});
        o.AddComponent<Blacked>().bbcSize = 0.6f;
    });
    world.Step();
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(renderer->material(i)->GetFloat("_Blacked"), 0.6f);
}

}  // namespace
}  // namespace game::test
