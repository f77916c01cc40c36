/*
 * Moves the player onto goods and checks how a pickup runs from the touch, through the flight to
 * the back stack, to the resource count. The fixture adds a one-by-one stack and two goods to the
 * player scene; Touch then places the player and steps one frame, and StepFrames gives the flight
 * time to end. The stack's count rises at the touch, the resource count not before the landing.
 */
#include "engine/tween/Tween.h"
#include "game/player/PlayerTestScene.h"
#include "game/player/Resource.h"
#include "game/player/Stacker.h"
#include "game/player/Wobblinger.h"

namespace game::test {
namespace {

// Goods lying on the ground next to the player, who carries a wobbling back stack.
class ResourceTest : public PlayerScene {
protected:
    // The callback runs after the base scene's objects exist, so it can use gm, player and
    // controller.
    void SetUp() override {
        PlayerScene::SetUp();
        Build([&](eng::World& w) {
            // Replaces the base scene's one-entry list; the goods' resourceIndex 0 and 1 point
            // into this one.
            gm->resourcesManager.resourcesList = {{"Goods", 0, 2}, {"Fuel", 0, 2}};
            auto& back = w.CreateObject("BackPoint", player);
            back.transform().SetLocalPosition({0, 1, -0.5f});
            auto& collector = w.CreateObject("BackStack", player);
            stacker = &player->AddComponent<Stacker>();
            stacker->collector = eng::Ref<eng::Transform>(collector.transform());
            stacker->tempCollector = eng::Ref<eng::Transform>(back.transform());
            stacker->followStartPoint = stacker->tempCollector;
            stacker->maxCountOf_Row = stacker->maxCountOf_Col = 1;
            stacker->distance_Y = 0.4f;
            stacker->yDir = 1;
            stacker->scaleValue = eng::Vec3(1);
            stacker->receiveTime = 0.5f;
            controller->stacker = eng::Ref<Stacker>(*stacker);
            for (int i = 0; i < 2; ++i) {
                auto& crate = w.CreateObject(i == 0 ? "Crate" : "Barrel");
                crate.SetTag("Resource");
                crate.transform().SetPosition({i == 0 ? 3.0f : -3.0f, 0.3f, 0});
                auto& box = crate.AddComponent<eng::BoxCollider>();
                box.SetIsTrigger(true);
                auto& good = crate.AddComponent<Resource>();
                good.resourceCount = i == 0 ? 1 : 3;
                good.resourceIndex = i;
                auto& wobble = crate.AddComponent<Wobblinger>();
                wobble.followSpeed = 10;
                wobble.SetEnabled(false);
                goods[i] = &good;
            }
        });
        world.Step();
    }
    int Count(int index) const {
        return gm->resourcesManager.resourcesList[static_cast<std::size_t>(index)].resourceCount;
    }
    // Puts the player on the spot for one frame; standing still it stays there.
    void Touch(const eng::Vec3& at) {
        player->transform().SetPosition(at);
        world.Step();
    }
    Stacker* stacker = nullptr;
    Resource* goods[2] = {};
};

// receiveTime 0.5 s is 30 frames at 60 per second, so the item is in the air after the one frame
// of Touch and down within the next 40.
TEST_F(ResourceTest, IsCountedOnceWhenItHasLandedOnTheStack) {
    Touch({3, 0.02f, 0});
    EXPECT_TRUE(goods[0]->pickedUp());
    EXPECT_EQ(stacker->count(), 1);
    EXPECT_EQ(Count(0), 0);  // still flying
    StepFrames(world, 40);
    EXPECT_EQ(Count(0), 1);
    // The default of -1 tells a missing key from a stored count.
    EXPECT_EQ(store->GetInt("Goods", -1), 1);
    EXPECT_TRUE(goods[0]->GetComponent<Wobblinger>()->enabled());
}

TEST_F(ResourceTest, ATouchAgainOrASecondCallTakesNothingMore) {
    Touch({3, 0.02f, 0});
    goods[0]->GotToStacker(*stacker);  // as a second contact would
    Touch({0, 0.02f, 0});
    // The item has moved since the pickup, so the second touch aims at where it is now.
    Touch({goods[0]->transform().position().x, 0.02f, goods[0]->transform().position().z});
    StepFrames(world, 60);
    EXPECT_EQ(Count(0), 1);
    EXPECT_EQ(stacker->count(), 1);

    Touch({-3, 0.02f, 0});
    StepFrames(world, 60);
    EXPECT_EQ(Count(1), 3);  // worth its count
    EXPECT_EQ(stacker->count(), 2);
    EXPECT_EQ(Count(0), 1);
}

}  // namespace
}  // namespace game::test
