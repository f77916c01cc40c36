/*
 * Tests the road's entrance at two scales. The first test activates a single piece in a bare world
 * and samples its height and tilt at fixed moments; the second builds the full lane and checks the
 * order in which its pieces appear and that the first car waits for them.
 */
#include <gtest/gtest.h>

#include "game/customs/LaneTestScene.h"
#include "game/customs/RoadAnimations.h"

namespace game::test {
namespace {

class RoadAnimationsTest : public GameTest {};

float TiltX(const eng::Transform& t) {
    // Recovers the tilt from the rotated forward axis: unrotated it is (0, 0, 1) and gives 0,
    // while (0, -0.71, 0.71) gives 45, so positive means the front dips.
    const eng::Vec3 forward = t.localRotation() * eng::math::kForward;
    return glm::degrees(std::atan2(-forward.y, forward.z));
}

TEST_F(RoadAnimationsTest, APieceJumpsTiltsAndLandsInPlace) {
    eng::Object* piece = nullptr;
    world.BuildScene([&](eng::World& w) {
        eng::Object& roads = w.CreateObject("Roads");
        piece = &w.CreateObject("Piece", &roads);
        piece->transform().SetLocalPosition({2, 0, 3});
        piece->AddComponent<RoadAnimations>();
        // Kept inactive through the first step, so the jump starts at the activation below and the
        // moments count from there.
        piece->SetActive(false);
    });
    world.Step();
    piece->SetActive(true);
    EXPECT_FLOAT_EQ(piece->transform().localPosition().y, -1.0f) << "starts a little low";
    struct Moment {
        double at;
        float height;
        float tilt;
    };
    // With the defaults: up to 5 in 0.5 s, tilting from -30 to 45 in 0.3 s and back in 0.2 s; a 0.1 s
    // pause at the top, then down in 0.2 s.
    const Moment moments[] = {{0.3, 2.6f, 45.0f}, {0.5, 5.0f, 0.0f}, {0.6, 5.0f, 0.0f}, {0.85, 0.0f, 0.0f}};
    double now = 0;
    for (const Moment& m : moments) {
        // Converts absolute moments to steps since the last sample: 18, 12, 6 and 15 frames.
        // Rounding keeps a difference such as 0.6 - 0.5 from losing a frame.
        StepFrames(world, static_cast<int>(std::lround((m.at - now) * 60)));
        now = m.at;
        // The rise is linear from -1, so 0.3 s of 0.5 gives -1 + 6 * 0.6 = 2.6.
        EXPECT_NEAR(piece->transform().localPosition().y, m.height, 0.15f) << "at " << m.at;
        EXPECT_NEAR(TiltX(piece->transform()), m.tilt, 2.0f) << "at " << m.at;
    }
    EXPECT_FLOAT_EQ(piece->transform().localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(piece->transform().localPosition().z, 3.0f);
    StepFrames(world, 18);  // the landing punch settles
    EXPECT_LT(eng::math::Distance(piece->transform().localScale(), eng::Vec3(1)), 1e-4f);
}

class LaneRevealTest : public LaneScene {};

TEST_F(LaneRevealTest, TheLaneHidesItsRoadAndRevealsItPieceByPieceBeforeCarsCome) {
    Build();
    eng::Object* roads = lane->roads.get();
    // The pieces were authored active, so finding them hidden after the first frame shows that the
    // lane did it.
    for (int i = 0; i < roads->childCount(); ++i) EXPECT_FALSE(roads->Child(i)->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return roads->Child(1)->activeSelf(); }, 1.1));
    EXPECT_FALSE(roads->Child(0)->activeSelf()) << "the last piece comes first";
    EXPECT_EQ(lane->carLine->childCount(), 0);
    // The extra 0.02 s is just over one frame, enough to pass the moment of the next reveal.
    StepSeconds(lane->buildInterval + 0.02);
    EXPECT_TRUE(roads->Child(0)->activeSelf());
    // Longer than the 0.8 s from jump to landing, so both pieces are down.
    StepSeconds(1);
    for (int i = 0; i < roads->childCount(); ++i)
        EXPECT_NEAR(roads->Child(i)->transform().localPosition().y, 0.0f, 1e-4f) << "piece " << i;
    EXPECT_TRUE(StepUntil([&] { return lane->carLine->childCount() == 1; }, 5.1));
}

}  // namespace
}  // namespace game::test
