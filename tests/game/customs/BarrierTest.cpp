// The exit barrier: its pad, its boom, and its build-up, burst and repair.
#include <gtest/gtest.h>

#include "game/customs/LaneTestScene.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace game::test {
namespace {

class BarrierTest : public LaneScene {
protected:
    // Angle in degrees between the boom and its lowered position, -90 about z. Near 0 means down,
    // near 90 means upright.
    float BoomAngle() const {
        return eng::math::Angle(barrierTrigger->schlahStick->rotation(),
                                eng::math::FromEuler(eng::Vec3(0, 0, -90)));
    }
};

TEST_F(BarrierTest, TheBarrierBuildsUpAndLowersItsBoom) {
    Build();
    EXPECT_EQ(barrierLooks->baseModel->localScale(), eng::Vec3(0));
    EXPECT_FALSE(barrierLooks->stick->object().activeSelf());
    // The base grows first, after the delay, and only then does the boom object become active. The
    // extra 0.05 s allows for frame rounding.
    StepSeconds(barrierLooks->delay + barrierLooks->scaleDuration + 0.05);
    EXPECT_EQ(barrierLooks->baseModel->localScale(), eng::Vec3(1));
    EXPECT_TRUE(barrierLooks->stick->object().activeSelf());
    // Covers the second half of the build-up, in which the boom grows to full size and then swings
    // down.
    StepSeconds(1 + barrierLooks->scaleDuration + 1 + 0.05);
    EXPECT_EQ(barrierLooks->stick->localScale(), eng::Vec3(1));
    EXPECT_LT(BoomAngle(), 0.5f) << "the boom lies down across the lane";
    EXPECT_FLOAT_EQ(barrierLooks->partsDefaultPositionY[1], 1.0f);
}

TEST_F(BarrierTest, ThePadOpensTheBoomForFiveAndAHalfSecondsAndLeavingEarlyResetsIt) {
    TutorialController* tutorial = nullptr;
    Build([&](eng::World& w) { tutorial = &AddTutorialAt(w, 4); });
    StepSeconds(6);  // built
    // No car has come to the barrier in this test, so the pad is switched on by hand.
    barrierTrigger->gameObject().SetActive(true);
    PutPlayer(BarrierPadSpot());
    // Half of the fill time is too short to open. Leaving sets the fill to zero, so the next visit
    // needs the whole duration again.
    StepSeconds(barrierTrigger->fillDuration * 0.5);
    PutPlayer(kAway);
    StepFrames(world, 2);
    EXPECT_FLOAT_EQ(barrierTrigger->fill->fillAmount, 0.0f);
    EXPECT_FALSE(barrierTrigger->canGo);

    PutPlayer(BarrierPadSpot());
    ASSERT_TRUE(StepUntil([&] { return barrierTrigger->canGo; }, barrierTrigger->fillDuration + 0.1));
    EXPECT_FALSE(barrierTrigger->gameObject().activeSelf());
    EXPECT_EQ(tutorial->activeTutorialIndex, 5);
    StepSeconds(barrierTrigger->stickUpDuration + 0.05);
    const eng::Quat up = eng::math::FromEuler(eng::Vec3(0));
    EXPECT_LT(eng::math::Angle(barrierTrigger->schlahStick->rotation(), up), 0.5f);
    // Together with the 0.05 s above this is 5.45 s after the boom finished rising, just short of
    // 5.5 s. The next wait passes that moment and gives the boom time to come down.
    StepSeconds(5.4);
    EXPECT_LT(eng::math::Angle(barrierTrigger->schlahStick->rotation(), up), 0.5f) << "still up";
    StepSeconds(0.1 + barrierTrigger->stickUpDuration + 0.05);
    EXPECT_LT(BoomAngle(), 0.5f) << "down again";
}

TEST_F(BarrierTest, BreakScattersThePartsAndRepairPutsThemBack) {
    Build();
    StepSeconds(6);
    // Part 1 rests away from its parent's origin, so its place is noted before the break; part 0
    // rests at the origin.
    const eng::Vec3 boomAt = barrierLooks->parts[1]->localPosition();
    // Switched on by hand so that the later check can see Repair switch it off.
    barrierLooks->parts[1]->object().Child(0)->SetActive(true);
    barrierLooks->Break();
    StepSeconds(barrierLooks->breakDelay + 0.55);
    // Each part must land on the jump point with the same index, compared in world space.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_LT(
            eng::math::Distance(barrierLooks->parts[i]->position(), barrierLooks->jumpPoints[i]->position()),
            1e-3f);
    EXPECT_TRUE(barrierLooks->mainVFX[0]->activeSelf());

    barrierLooks->Repair();
    StepSeconds(barrierLooks->breakDelay + 0.3 + 0.35);
    EXPECT_LT(eng::math::Distance(barrierLooks->parts[1]->localPosition(), boomAt), 1e-4f);
    EXPECT_LT(eng::math::Distance(barrierLooks->parts[0]->localPosition(), eng::Vec3(0)), 1e-4f);
    EXPECT_FALSE(barrierLooks->mainVFX[0]->activeSelf());
    EXPECT_FALSE(barrierLooks->parts[1]->object().Child(0)->activeSelf());
    EXPECT_LT(eng::math::Distance(barrierLooks->parts[1]->localScale(), eng::Vec3(1)), 1e-4f)
        << "the punch settles";
}

}  // namespace
}  // namespace game::test
