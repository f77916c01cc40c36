/*
 * Checks where a stack puts its items and how they get there. The layout tests fill the collector
 * with children and call Test(), which places them without a world step. The receiving tests hand
 * loose items to ReceiveItem and step the world through the jump, after which an item either rests
 * at its layout offset or, if asked to wobble, follows followStartPoint. An item's index is its
 * order under the collector and decides its slot, jump height and follow speed, so the order of
 * the calls matters.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/GameTestSupport.h"
#include "game/core/GameController.h"
#include "game/player/Stacker.h"
#include "game/player/Wobblinger.h"

namespace game::test {
namespace {

using eng::Vec3;

class StackerTest : public GameTest {
protected:
    // A stack at (10, 0, 0) with unit spacing, layers 1 high and items lifted by half their 0.4 height.
    void Build(int rows, int columns, int items, const std::function<void(eng::World&)>& more = {}) {
        Build(world, rows, columns, items, more);
    }
    // The collector has no offset of its own in the holder, so an item's world position is its
    // local position plus (10, 0, 0).
    void Build(eng::World& into, int rows, int columns, int items,
               const std::function<void(eng::World&)>& more = {}) {
        into.BuildScene([&](eng::World& w) {
            controller = &w.CreateObject("GameController").AddComponent<GameController>();
            auto& holder = w.CreateObject("Stack");
            holder.transform().SetPosition({10, 0, 0});
            auto& collector = w.CreateObject("Collector", &holder);
            stacker = &holder.AddComponent<Stacker>();
            stacker->collector = eng::Ref<eng::Transform>(collector.transform());
            stacker->tempCollector = stacker->collector;
            stacker->followStartPoint = eng::Ref<eng::Transform>(holder.transform());
            stacker->maxCountOf_Row = rows;
            stacker->maxCountOf_Col = columns;
            stacker->distanceEachBox = 1;
            stacker->distance_Y = 1;
            stacker->xDir = stacker->yDir = stacker->zDir = 1;
            stacker->scaleValue = {1, 0.4f, 1};
            for (int i = 0; i < items; ++i) w.CreateObject("Item" + std::to_string(i), &collector);
            if (more) more(w);
        });
    }
    eng::Transform& Item(int i) { return *stacker->collector->GetChild(i); }
    // A loose item somewhere else, with a disabled wobble.
    eng::Transform& Loose(eng::World& w, const Vec3& at) {
        auto& o = w.CreateObject("Loose");
        o.transform().SetPosition(at);
        auto& wobble = o.AddComponent<Wobblinger>();
        wobble.followSpeed = 10;
        wobble.multiplier = 3;
        wobble.minFixedFollowSpeed = 2;
        wobble.rotationSpeed = 5;
        wobble.SetEnabled(false);
        return o.transform();
    }
    GameController* controller = nullptr;
    Stacker* stacker = nullptr;
};

// Columns run along x, rows along z and full layers along y. With 2 rows and 2 columns, index 3 is
// column 1, row 1 of layer 0, giving (1, 0.2, 1), and index 4 opens layer 1 at y = 1 + 0.2.
// Without columns, x grows without wrapping; without rows, x wraps at the column count but z and y
// stay, so items share a place.
TEST_F(StackerTest, LaysItemsOutInRowsColumnsAndLayersAndSwitchesOffAZeroCount) {
    struct Case {
        int rows, columns;
        std::vector<Vec3> offsets;  // per item; the half-height lift is 0.2
        std::vector<float> jumps;
    };
    const Case cases[] = {
        {2,
         2,
         {{0, .2f, 0}, {1, .2f, 0}, {0, .2f, 1}, {1, .2f, 1}, {0, 1.2f, 0}, {1, 1.2f, 0}},
         {.5f, .5f, .5f, .5f, 1, 1}},
        {3,
         2,
         {{0, .2f, 0}, {1, .2f, 0}, {0, .2f, 1}, {1, .2f, 1}, {0, .2f, 2}, {1, .2f, 2}, {0, 1.2f, 0}},
         {.5f, .5f, .5f, .5f, .5f, .5f, 1}},
        {1, 1, {{0, .2f, 0}, {0, 1.2f, 0}, {0, 2.2f, 0}}, {.5f, 1, 1}},
        {0, 2, {{0, .2f, 0}, {1, .2f, 0}, {0, .2f, 0}, {1, .2f, 0}}, {.5f, .5f, .5f, .5f}},
        {2, 0, {{0, .2f, 0}, {1, .2f, 0}, {2, .2f, 0}}, {.5f, .5f, .5f}},
        {3, 0, {{0, .2f, 0}, {1, .2f, 0}}, {.5f, .5f}},
        {0, 0, {{0, .2f, 0}, {1, .2f, 0}, {2, .2f, 0}}, {.5f, .5f, .5f}},
        {0, 3, {{0, .2f, 0}, {1, .2f, 0}, {2, .2f, 0}, {0, .2f, 0}}, {.5f, .5f, .5f, .5f}},
        {2, 2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rows " + std::to_string(c.rows) + " columns " + std::to_string(c.columns) + " items " +
                     std::to_string(c.offsets.size()));
        // A new world per row keeps the items of the row before out of the child count.
        eng::World fresh;
        Build(fresh, c.rows, c.columns, static_cast<int>(c.offsets.size()));
        stacker->Test();
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            const int index = static_cast<int>(i);
            EXPECT_NEAR(glm::distance(Item(index).localPosition(), c.offsets[i]), 0, 1e-5f) << "item " << i;
            EXPECT_EQ(Item(index).localScale(), Vec3(1, 0.4f, 1));
            EXPECT_FLOAT_EQ(stacker->JumpHeight(index), c.jumps[i]) << "item " << i;
        }
    }
}

// Items arrive one after another, so item i gets index i; the fifth, index 4, is the first on the
// second layer and jumps 1.0 instead of 0.5.
TEST_F(StackerTest, ReceivedItemsJumpHalfAUnitOntoTheFirstLayerAndOneAboveIt) {
    std::vector<eng::Transform*> loose;
    Build(2, 2, 0, [&](eng::World& w) {
        // Each starts level with its landing spot, two units to the side, so the peak is the jump height.
        const Vec3 spots[] = {{0, .2f, 0}, {1, .2f, 0}, {0, .2f, 1}, {1, .2f, 1}, {0, 1.2f, 0}};
        for (const Vec3& s : spots) loose.push_back(&Loose(w, Vec3(10, 0, 0) + s + Vec3(-2, 0, 0)));
    });
    stacker->receiveTime = 0.5f;
    world.Step();
    const float expectedPeaks[] = {0.5f, 0.5f, 0.5f, 0.5f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        eng::Transform& item = *loose[static_cast<std::size_t>(i)];
        const float level = item.position().y;
        stacker->ReceiveItem(item, false);
        EXPECT_EQ(stacker->GetLastObjectTrans(), &item);
        float peak = level;
        // The 0.5 s jump takes 30 frames, so 40 cover it. The height is sampled once a frame and
        // can miss the exact top, hence the 0.03 tolerance.
        for (int f = 0; f < 40; ++f) {
            world.Step();
            peak = std::max(peak, item.position().y);
        }
        EXPECT_NEAR(peak - level, expectedPeaks[i], 0.03f);
        EXPECT_NEAR(glm::distance(item.localPosition(), stacker->LayoutOffset(i)), 0, 1e-4f);
        EXPECT_FALSE(item.object().GetComponent<Wobblinger>()->enabled());  // this stack does not wobble
    }
    EXPECT_EQ(stacker->count(), 5);
}

TEST_F(StackerTest, AnItemAlreadyInPlaceOnlyScales) {
    eng::Transform* item = nullptr;
    Build(1, 1, 0, [&](eng::World& w) {
        item = &Loose(w, Vec3(10, 0.2f, 0));  // exactly at the first slot
        // Differs from the stack's scale, so there is a scale tween to see even though the item
        // need not move.
        item->SetLocalScale(Vec3(3));
    });
    stacker->receiveTime = 0.5f;
    stacker->randomRotation = true;
    stacker->rotationAxis = Stacker::RotationAxisType::y;
    // A turn of about 30 degrees would be easy to see, so the unturned rotation below shows that
    // no turn was applied.
    stacker->minRotation = 30;
    stacker->maxRotation = 31;
    world.Step();
    stacker->ReceiveItem(*item, true);
    // After 10 of the 30 frames the scale is still under way; 30 more finish it.
    StepFrames(world, 10);
    EXPECT_TRUE(eng::Tween::IsTweening(*item));  // the scale
    EXPECT_NEAR(glm::distance(item->position(), Vec3(10, 0.2f, 0)), 0, 1e-5f);
    EXPECT_LT(eng::math::Angle(item->rotation(), eng::Quat(1, 0, 0, 0)), 1e-3f);
    StepFrames(world, 30);
    EXPECT_EQ(item->localScale(), Vec3(1, 0.4f, 1));
    EXPECT_FALSE(item->object().GetComponent<Wobblinger>()->enabled());  // no jump, so no landing
}

// The upper bound is exclusive: 10 and 14 give whole degrees from 10 to 13.
TEST_F(StackerTest, RandomTurnsStayWithinTheirBoundsOnTheirAxis) {
    Build(0, 0, 40);
    stacker->randomRotation = true;
    stacker->rotationAxis = Stacker::RotationAxisType::z;
    stacker->minRotation = 10;
    stacker->maxRotation = 14;
    stacker->Test();
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
        const Vec3 euler = Item(i).localEulerAngles();
        EXPECT_NEAR(euler.x, 0, 1e-3f);
        EXPECT_NEAR(euler.y, 0, 1e-3f);
        const int z = static_cast<int>(std::lround(euler.z));
        EXPECT_GE(z, 10);
        EXPECT_LE(z, 13);
        seen.push_back(z);
    }
    // Shows that the top value can come up. If the four values are equally likely, 40 draws all
    // miss 13 with a chance of 0.75^40, about 1 in 100,000.
    EXPECT_NE(std::count(seen.begin(), seen.end(), 13), 0);
}

TEST_F(StackerTest, LandedItemsWobbleHigherOnesSlowerAndSettleWhenOneBelowIsTaken) {
    std::vector<eng::Transform*> loose;
    eng::Object* follow = nullptr;
    Build(1, 1, 0, [&](eng::World& w) {
        follow = &w.CreateObject("Back");
        follow->transform().SetPosition({10, 1, 0});
        for (int i = 0; i < 4; ++i) loose.push_back(&Loose(w, Vec3(static_cast<float>(i), 0, 5)));
    });
    stacker->followStartPoint = eng::Ref<eng::Transform>(follow->transform());
    stacker->receiveTime = 0.2f;
    world.Step();
    for (eng::Transform* item : loose) stacker->ReceiveItem(*item, true);
    // All four jumps start together and last 0.2 s, or 12 frames, so 20 frames are enough for each
    // to land and switch its wobble on.
    StepFrames(world, 20);
    const float speeds[] = {10, 7, 4, 2};  // 10 - 3k, never below 2
    for (int k = 0; k < 4; ++k) {
        auto* wobble = loose[static_cast<std::size_t>(k)]->object().GetComponent<Wobblinger>();
        ASSERT_TRUE(wobble->enabled());
        EXPECT_FLOAT_EQ(wobble->fixedFollowSpeed, speeds[k]);
        EXPECT_FLOAT_EQ(wobble->offset, 1.0f);
    }
    // The carrier moves: every item trails toward its place above the follow point, the top one furthest
    // behind.
    follow->transform().SetPosition({10, 1, 4});
    StepFrames(world, 5);
    for (int k = 1; k < 4; ++k)
        EXPECT_LT(loose[static_cast<std::size_t>(k)]->position().z,
                  loose[static_cast<std::size_t>(k - 1)]->position().z);
    // Given 5 seconds they all arrive. Wobbling items sit at follow height 1 plus k layers,
    // without the 0.2 lift of the fixed layout.
    StepFrames(world, 300);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(glm::distance(loose[static_cast<std::size_t>(k)]->position(), Vec3(10, 1 + k, 4)), 0,
                    1e-3f);

    // A re-layout leaves wobbling items alone.
    stacker->SetUpStacker(true, true);
    EXPECT_FALSE(eng::Tween::IsTweening(*loose[3]));

    // Taking the second item out lets the two above it settle one step down.
    loose[1]->SetParent(nullptr, true);
    // Item 2 moves from y = 3 to 2 and item 3 from 4 to 3, as each index above the gap drops by
    // one.
    StepFrames(world, 300);
    EXPECT_NEAR(loose[2]->position().y, 2, 1e-3f);
    EXPECT_NEAR(loose[3]->position().y, 3, 1e-3f);
}

TEST_F(StackerTest, AWobblingStackMovesItsCollectorToTheSceneContainerAtStart) {
    eng::Object* container = nullptr;
    // haveWobblinger and the container are set while building because the stack reads them at its
    // start.
    Build(1, 1, 2, [&](eng::World& w) {
        container = &w.CreateObject("WobbleStackers");
        controller->wobbleStackersCollector = eng::Ref<eng::Transform>(container->transform());
        stacker->haveWobblinger = true;
    });
    world.Step();
    EXPECT_EQ(stacker->collector->parent(), &container->transform());
    // The move keeps the collector's world position, so the stack does not jump when its parent
    // changes.
    EXPECT_EQ(stacker->collector->position(), Vec3(10, 0, 0));
    StepFrames(world, 5);  // the start lays the stack out
    EXPECT_NEAR(Item(1).localPosition().y, 1.2f, 1e-4f);
}

}  // namespace
}  // namespace game::test
