/*
 * Checks what a copy of a template shares with it and what it gets for itself. The fixture builds
 * a car template with three slots, a door and a jump point as children, plus a lane outside it,
 * and stores handles to all of them in one component. Tests instantiate it under the lane, then
 * compare the copy's handles with the copy's own children and count creation hooks on both sides.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"

namespace eng::test {
namespace {

class Slot : public Behaviour<Slot> {
public:
    int goods = 0;
};

class CarLike : public Behaviour<CarLike> {
public:
    std::vector<Ref<Slot>> slots;
    Ref<Object> door;
    Ref<Transform> jumpHere;
    Ref<Object> lane;  // outside the template: kept
    int created = 0;
    bool sawDoorOnCreate = false;
    void OnCreate() override {
        ++created;
        // Records whether the door handle already led into this object's own tree when the hook
        // ran. A handle still aimed at the template's door would give false, as would an empty
        // one.
        sawDoorOnCreate = door && door->transform().IsChildOf(transform());
    }
};

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.BuildScene([&](World& w) {
            lane = &w.CreateObject("lane");
            // Objects under the templates root get no creation hook, which is why the template's
            // count stays at 0.
            tmpl = &w.CreateObject("car", &w.templates());
            auto& car = tmpl->AddComponent<CarLike>();
            for (int i = 0; i < 3; ++i) {
                auto& s = w.CreateObject("slot" + std::to_string(i), tmpl).AddComponent<Slot>();
                s.goods = i + 10;
                car.slots.push_back(Ref<Slot>(s));
            }
            car.door = Ref<Object>(w.CreateObject("door", tmpl));
            car.jumpHere = Ref<Transform>(w.CreateObject("jump", tmpl).transform());
            car.lane = Ref<Object>(*lane);
        });
    }
    World world;
    Object* lane = nullptr;
    Object* tmpl = nullptr;
};

TEST_F(CloneTest, HandlesIntoTheTemplatePointAtTheCopyAndOthersAreKept) {
    Object& copy = world.Instantiate(*tmpl, lane);
    auto* car = copy.GetComponent<CarLike>();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->slots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Child(i) matches slot i because SetUp creates the slots before the door and the jump
        // point, and copying keeps sibling order.
        EXPECT_EQ(&car->slots[i]->gameObject(), copy.Child(i));
        EXPECT_EQ(car->slots[i]->goods, i + 10);
    }
    EXPECT_EQ(car->door.get(), copy.Find("door"));
    EXPECT_EQ(&car->jumpHere->object(), copy.Find("jump"));
    EXPECT_EQ(car->lane.get(), lane);
    // the template is untouched
    EXPECT_EQ(&tmpl->GetComponent<CarLike>()->slots[0]->gameObject(), tmpl->Child(0));
}

TEST_F(CloneTest, CreationHooksRunBeforeInstantiateReturnsWithTheCopyInPlace) {
    Object& copy = world.Instantiate(*tmpl, Vec3(4, 0, 2), Quat(1, 0, 0, 0), lane);
    auto* car = copy.GetComponent<CarLike>();
    EXPECT_EQ(car->created, 1);
    EXPECT_TRUE(car->sawDoorOnCreate);
    EXPECT_EQ(tmpl->GetComponent<CarLike>()->created, 0);
    EXPECT_NEAR(copy.transform().position().x, 4.0f, 1e-6f);
}

TEST_F(CloneTest, AnInactiveTemplateRootGivesAnInactiveCopyThatCreatesOnActivation) {
    tmpl->SetActive(false);
    Object& copy = world.Instantiate(*tmpl, lane);
    auto* car = copy.GetComponent<CarLike>();
    EXPECT_FALSE(copy.activeInTree());
    EXPECT_EQ(car->created, 0);
    // The hook held back by the inactive root runs inside this call, with no step needed.
    copy.SetActive(true);
    EXPECT_EQ(car->created, 1);
}

TEST_F(CloneTest, ACopyOutlivesItsTemplateAndHandlesToADestroyedCopyReadEmpty) {
    Object& copy = world.Instantiate(*tmpl, lane);
    Ref<Slot> slot = copy.GetComponent<CarLike>()->slots[1];
    world.Destroy(*tmpl);
    // Destruction waits for the purge in the step, so the template is really gone before the
    // handle is tested.
    world.Step();
    EXPECT_TRUE(slot);
    world.Destroy(copy);
    world.Step();
    EXPECT_FALSE(slot);
    EXPECT_EQ(slot.get(), nullptr);
}

}  // namespace
}  // namespace eng::test
