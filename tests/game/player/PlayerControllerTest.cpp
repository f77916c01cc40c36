/*
 * Checks the player controller in a live scene: being kicked to a point, raising a cart with the
 * carry pose, stacking items in the hands and passing trigger contacts on by tag. Each test adds
 * its own objects through the callback given to Build, then alternates between calls on the
 * controller and world steps. Much of the work is spread over frames, so the number of steps
 * between two checks is part of what is tested.
 */
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/player/PlayerTestScene.h"
#include "game/player/Resource.h"
#include "game/player/Stacker.h"
#include "game/player/TriggerPoint.h"

namespace game::test {
namespace {

class PlayerControllerTest : public PlayerScene {
protected:
    // A trigger box with a tag, away from the player unless placed on it.
    eng::Object& Volume(eng::World& w, const char* name, const char* tag, eng::Vec3 at) {
        // The size of 2 in height, centred at y 1, makes the box reach from the floor up to 2, so
        // a player standing at its x and z is inside.
        auto& o = w.CreateObject(name);
        o.SetTag(tag);
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<eng::BoxCollider>();
        box.size = {1, 2, 1};
        box.SetIsTrigger(true);
        return o;
    }
};

TEST_F(PlayerControllerTest, RegistersItselfAsThePlayer) {
    Build();
    // No step has run yet, so the instance has to be set while the scene is being built.
    EXPECT_EQ(PlayerController::instance.get(), controller);
}

TEST_F(PlayerControllerTest, AKickLandsAtTheKickPointsGroundPositionAfterTwoFrameEnds) {
    Build();
    world.Step();
    // The kick point's y of 9 must be ignored, so the height from before the kick is what should
    // remain.
    const float height = position().y;
    Stick(0, 1);  // the player tries to walk all the while
    // The character controller is off from this call until the second frame end, which keeps
    // walking from fighting the move.
    controller->KickPlayer({4, 9, -3});
    EXPECT_FALSE(cc->enabled());

    world.Step();  // first frame end: moved, still parked
    EXPECT_FLOAT_EQ(position().x, 4);
    EXPECT_FLOAT_EQ(position().z, -3);
    EXPECT_FLOAT_EQ(position().y, height);
    EXPECT_FALSE(cc->enabled());

    world.Step();  // second frame end: free again, but this frame did not walk
    EXPECT_TRUE(cc->enabled());
    EXPECT_FLOAT_EQ(position().z, -3);

    // The stick is still held forward, so z growing past -3 shows that walking works again.
    world.Step();
    EXPECT_GT(position().z, -3);
}

TEST_F(PlayerControllerTest, TheCartComesUpWithTheCarryPoseAndGoesAwayAfterIt) {
    eng::Object* cart = nullptr;
    Build([&](eng::World& w) {
        cart = &w.CreateObject("Cart", player);
        cart->SetActive(false);
        controller->cart = eng::Ref<eng::Transform>(cart->transform());
    });
    world.Step();
    controller->HandsMove(true);
    EXPECT_FLOAT_EQ(animator->rigWeight, 1.0f);
    EXPECT_TRUE(cart->activeSelf());
    // The cart starts flat in x and z but at full height, so it widens into view instead of
    // growing from a point.
    EXPECT_EQ(cart->transform().localScale(), eng::Vec3(0, 1, 0));
    StepFrames(world, 20);
    EXPECT_EQ(cart->transform().localScale(), eng::Vec3(1));

    controller->HandsMove(false);
    EXPECT_FLOAT_EQ(animator->rigWeight, 0.0f);
    StepFrames(world, 10);
    // After 10 frames the cart must still be active, because switching it off at once would cut
    // the shrink short; it goes inactive when the scale has reached 0.
    EXPECT_TRUE(cart->activeSelf());  // shrinking
    StepFrames(world, 10);
    EXPECT_FALSE(cart->activeSelf());
    EXPECT_EQ(cart->transform().localScale(), eng::Vec3(0));
}

TEST_F(PlayerControllerTest, TheHandPileStacksUpToTheLimitOneStepApart) {
    eng::Object* bone = nullptr;
    eng::Object* cart = nullptr;
    std::vector<eng::Object*> items;
    Build([&](eng::World& w) {
        bone = &w.CreateObject("CollectPoint", player);
        bone->transform().SetLocalPosition({0, 1, 0.5f});
        controller->collectPointBone = eng::Ref<eng::Transform>(bone->transform());
        cart = &w.CreateObject("Cart", player);
        cart->SetActive(false);
        controller->cart = eng::Ref<eng::Transform>(cart->transform());
        for (int i = 0; i < 7; ++i) {
            auto& item = w.CreateObject("Item" + std::to_string(i));
            // The first four tags, bottom to top, are Weapon, Donut, Weapon, Donut, so each kind
            // is held twice and a search has to choose between them.
            item.SetTag(i == 1 || i == 3 ? "Donut" : "Weapon");
            item.transform().SetPosition({3, 0, 3});
            items.push_back(&item);
        }
    });
    // Room is counted against this limit, so the fifth item has to be refused.
    gm->maxStack = 4;
    world.Step();
    int landed = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(controller->HandPileHasRoom());
        // The callback runs when the item's flight ends, so landed stays behind the pile's count
        // until the steps below have run.
        EXPECT_TRUE(controller->AddToHandPile(items[i]->transform(), 0.3f, 0.3f, [&] { ++landed; }));
        if (i == 0) {
            EXPECT_TRUE(cart->activeSelf());  // the hands went up with the first item
        }
    }
    EXPECT_FALSE(controller->HandPileHasRoom());
    EXPECT_FALSE(controller->AddToHandPile(items[4]->transform(), 0.3f, 0.3f));
    // A refused item must be left untouched, still without a parent, so that whoever offered it
    // keeps it.
    EXPECT_EQ(items[4]->transform().parent(), nullptr);
    StepFrames(world, 30);
    EXPECT_EQ(landed, 4);
    EXPECT_EQ(controller->HandPileCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->transform().parent(), &bone->transform());
        // The first item already lies one step above the bone, so item 3 ends at four times the
        // offset.
        EXPECT_NEAR(items[i]->transform().localPosition().y, controller->offsetOnStack * (i + 1), 1e-4f);
        EXPECT_NEAR(items[i]->transform().localPosition().x, 0, 1e-4f);
    }
    // The search runs from the top: item 3 is the upper Donut and item 2 the upper Weapon. An
    // unknown tag gives null.
    EXPECT_EQ(controller->FindInHandPile("Donut"), &items[3]->transform());
    EXPECT_EQ(controller->FindInHandPile("Weapon"), &items[2]->transform());
    EXPECT_EQ(controller->FindInHandPile("Police"), nullptr);
}

TEST_F(PlayerControllerTest, ContactsGoToResourcesAndPadsByTheOtherBodysTag) {
    std::vector<std::string> log;
    TriggerPoint* pad = nullptr;
    TriggerPoint* untaggedPad = nullptr;
    Resource* good = nullptr;
    Stacker* stacker = nullptr;
    Build([&](eng::World& w) {
        auto& padObject = Volume(w, "Pad", "TriggerPoint", {5, 1, 0});
        pad = &padObject.AddComponent<TriggerPoint>();
        // The pad only answers players whose index is listed; it matches the playerIndex of 0 set
        // on the movement below.
        pad->playerIndexList = {0};
        pad->actionAfter_EnterOnTrigger.Add([&] { log.push_back("pad enter"); });
        pad->actionAfter_StopOnTrigger.Add([&] { log.push_back("pad stop"); });
        pad->actionAfter_LeaveTrigger.Add([&] { log.push_back("pad leave"); });
        // The same pad without its tag is not the player's business.
        auto& plain = Volume(w, "PlainPad", "Untagged", {5, 1, 0});
        untaggedPad = &plain.AddComponent<TriggerPoint>();
        untaggedPad->playerIndexList = {0};
        untaggedPad->actionAfter_EnterOnTrigger.Add([&] { log.push_back("untagged enter"); });

        auto& goodObject = Volume(w, "Crate", "Resource", {-5, 1, 0});
        good = &goodObject.AddComponent<Resource>();
        good->resourceCount = 1;
        auto& back = w.CreateObject("Back", player);
        stacker = &player->AddComponent<Stacker>();
        // Both collector points are set before the first contact, since the picked-up crate is
        // parented to the collector.
        stacker->collector = eng::Ref<eng::Transform>(back.transform());
        stacker->tempCollector = stacker->collector;
        controller->stacker = eng::Ref<Stacker>(*stacker);
    });
    movement->playerIndex = 0;
    world.Step();
    EXPECT_TRUE(log.empty());

    player->transform().SetPosition({5, 0.02f, 0});
    world.Step();
    // Being placed on the pad without moving counts as entering and stopping in the same step, in
    // that order.
    EXPECT_EQ(log, (std::vector<std::string>{"pad enter", "pad stop"}));
    // The origin lies outside both pads and the crate, so this step can only report leaving.
    player->transform().SetPosition({0, 0.02f, 0});
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"pad enter", "pad stop", "pad leave"}));

    player->transform().SetPosition({-5, 0.02f, 0});
    world.Step();
    EXPECT_TRUE(good->pickedUp());
    // The crate now hangs on the player's back, which shows that the contact went through the
    // stacker rather than only marking it as taken.
    EXPECT_EQ(good->transform().parent(), stacker->collector.get());
}

}  // namespace
}  // namespace game::test
