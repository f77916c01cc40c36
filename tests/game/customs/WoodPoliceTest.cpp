#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/customs/WoodPolice.h"

namespace game::test {
namespace {

class WoodPoliceTest : public GameTest {};

TEST_F(WoodPoliceTest, OpenDipsThePartAndBringsItBackAfterTheDelay) {
    WoodPolice* barrier = nullptr;
    eng::Object* part = nullptr;
    world.BuildScene([&](eng::World& w) {
        eng::Object& o = w.CreateObject("WoodPolice");
        barrier = &o.AddComponent<WoodPolice>();
        barrier->downOffset = 1.5f;
        part = &w.CreateObject("Bar", &o);
    });
    world.Step();
    barrier->Open();
    StepFrames(world, 31);  // the dip, 0.5 s
    EXPECT_NEAR(part->transform().localPosition().y, -1.5f, 1e-4f);
    StepFrames(world, 115);  // stays down for the 2 s delay
    EXPECT_NEAR(part->transform().localPosition().y, -1.5f, 1e-4f);
    StepFrames(world, 5 + 90 + 2);  // then up over three times the dip
    EXPECT_NEAR(part->transform().localPosition().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace game::test
