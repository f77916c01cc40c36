/*
 * Checks which model a car's cargo slot shows for its item type and the lane's level. The
 * parameterised test creates cars one after another, lets their slots start in the next step, and
 * collects the index of each shown model until the set can be compared with the expected one. A
 * second fixture builds slots by hand for the cases where there is nothing to choose from. In
 * both, a slot needs its car, groups and item type in place before the step in which it starts,
 * because the choice is made there.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/customs/CarItem.h"
#include "game/customs/LaneTestScene.h"

namespace game::test {
namespace {

// Searches direct children only. A model from elsewhere gives -1, which no case lists among its
// models, so the caller's check fails for it.
int IndexIn(const eng::Object* group, const eng::Object* model) {
    for (int i = 0; i < group->childCount(); ++i)
        if (group->Child(i) == model) return i;
    return -1;
}

struct SlotCase {
    const char* name;
    int laneLevel;
    int chancesOfBeingBad;
    std::set<int> models;  // indices the shown model may have in its group
    bool contraband;
};

class CarItemTest : public LaneScene, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(CarItemTest, ASlotShowsOneModelOfItsGroup) {
    const SlotCase& c = GetParam();
    // The level and the chance are fixture fields and have to be set before Build.
    laneLevel = c.laneLevel;
    chancesOfBeingBad = c.chancesOfBeingBad;
    Build();
    std::set<int> seen;
    // One car has too few slots to show every model for certain, so the indices are gathered over
    // 12 cars before the sets are compared.
    for (int n = 0; n < 12; ++n) {
        Car& car = *world
                        .Instantiate(*gm->carPrefab, eng::Vec3(0, 0, 20), eng::Quat(1, 0, 0, 0),
                                     &lane->carLine->object())
                        .GetComponent<Car>();
        // Has to come before the step below: the slot reads the lane's level through its car when
        // it starts.
        car.myCustom = eng::Ref<Customs>(*lane);
        world.Step();  // the slots start
        for (auto& slot : car.carItems) {
            // A smuggler may carry honest goods in some of its slots, so slots of the other type
            // are passed over instead of being counted as failures.
            if (slot->itemType != (c.contraband ? ItemType::Bad : ItemType::Good)) continue;
            EXPECT_EQ(slot->car.get(), &car);
            eng::Object* group = (c.contraband ? slot->badItems : slot->goodItems).get();
            ASSERT_TRUE(group && group->activeSelf());
            ASSERT_TRUE(slot->shownItem && slot->shownItem->activeSelf());
            const int index = IndexIn(group, slot->shownItem.get());
            EXPECT_TRUE(c.models.count(index)) << "model " << index;
            seen.insert(index);
            int shown = 0;
            // Counts the active children, so a model left on beside the chosen one fails the test
            // even when the chosen index is right.
            for (int i = 0; i < group->childCount(); ++i) shown += group->Child(i)->activeSelf() ? 1 : 0;
            EXPECT_EQ(shown, 1);
        }
        world.Destroy(car.gameObject());
        // Clears the count of taken places, so every new car starts with an empty line whatever
        // the removed one left behind.
        lane->currentNumber = 0;
    }
    EXPECT_EQ(seen, c.models) << "every model of the group turns up";
}

INSTANTIATE_TEST_SUITE_P(Groups, CarItemTest,
                         ::testing::Values(SlotCase{"GoodsSkipTheLastModel", 1, 0, {0, 1}, false},
                                           SlotCase{"ContrabandOfLevelOne", 1, 100, {0, 1, 2}, true},
                                           SlotCase{"ContrabandOfLevelTwo", 2, 100, {3, 4, 5}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class CarItemSceneModelTest : public LaneScene {};

// A contraband slot in a lane of another level, and a goods group with a single model, show what the
// scene gave them (an empty draw range gives its minimum).
TEST_F(CarItemSceneModelTest, ASlotWithoutAChoiceShowsTheSceneModel) {
    Build();
    eng::Object& slotObject = world.CreateObject("Slot", &lane->carLine->object());
    auto& slot = slotObject.AddComponent<CarItem>();
    eng::Object& bad = world.CreateObject("Bad", &slotObject);
    eng::Object& authored = world.CreateObject("Authored", &bad);
    // Starts hidden, so finding it active after the step shows that the slot itself turned it on.
    authored.SetActive(false);
    slot.shownItem = eng::Ref<eng::Object>(authored);
    slot.itemType = ItemType::Bad;  // no car, so no lane level

    eng::Object& other = world.CreateObject("Slot2", &lane->carLine->object());
    auto& single = other.AddComponent<CarItem>();
    world.CreateObject("Bad", &other);
    eng::Object& good = world.CreateObject("Good", &other);
    eng::Object& only = world.CreateObject("OnlyModel", &good);
    // With the last model left out of the draw, a group of one leaves the range 0 to 0, which
    // yields index 0, this model. The slot's item type is not set here, and it still shows a model
    // of the goods group.
    only.SetActive(false);
    world.Step();
    EXPECT_EQ(slot.shownItem.get(), &authored);
    EXPECT_TRUE(authored.activeSelf());
    EXPECT_EQ(single.shownItem.get(), &only);
    EXPECT_TRUE(only.activeSelf());
}

}  // namespace
}  // namespace game::test
