/*
 * Checks how a car gets its status, cargo and body when it is created, and how it drives to its
 * place in the lane. NewCar instantiates the prefab under the lane's car line; the status is
 * settled at once, while a place is taken only in the next Step. The tests of the roll set the
 * chances before Build and read the finished car, in one case repeating the random draws with a
 * second generator. The driving tests hold the lane to one car, so that no other car disturbs the
 * queue.
 */
#include <gtest/gtest.h>

#include "game/customs/Car.h"
#include "game/customs/LaneTestScene.h"

namespace game::test {
namespace {

class CarTest : public LaneScene {
protected:
    // A car made the way the lane makes one: its set-up runs before this returns.
    Car& NewCar() {
        eng::Object& o = world.Instantiate(*gm->carPrefab, eng::Vec3(0, 0, 20), eng::Quat(1, 0, 0, 0),
                                           &lane->carLine->object());
        Car& car = *o.GetComponent<Car>();
        // Set after the car's set-up has run but before the next Step, in which the car starts and
        // takes its place in this lane.
        car.myCustom = eng::Ref<Customs>(*lane);
        return car;
    }
    // Counts slots marked Bad, whatever the car's status says, so the tests can compare cargo and
    // status independently.
    int ContrabandSlots(const Car& car) const {
        int bad = 0;
        for (auto& slot : car.carItems) bad += slot->itemType == ItemType::Bad ? 1 : 0;
        return bad;
    }
    // Position of the chosen body among the car's children, or -1 if the active body is not a
    // direct child.
    int ActiveBody(const Car& car) const {
        for (int i = 0; i < car.gameObject().childCount(); ++i)
            if (car.gameObject().Child(i) == car.activeCar.get()) return i;
        return -1;
    }
};

// The third car is the first one after the two teaching cars, so it is the one that shows whether
// the normal chances apply again.
struct TutorialRunCase {
    int chancesOfBeingBad;
    CarStatus third;
};

class CarTutorialTest : public CarTest, public ::testing::WithParamInterface<TutorialRunCase> {};

TEST_P(CarTutorialTest, TheFirstTwoCarsOfARunAreHonestThenSmuggling) {
    chancesOfBeingBad = GetParam().chancesOfBeingBad;
    // Zero starts a new tutorial run. The first two cars then ignore the chances: even with a
    // chance of 100 the first is honest, and even with 0 the second smuggles.
    tutorialCarsIndex = 0;
    Build();
    Car& first = NewCar();
    Car& second = NewCar();
    Car& third = NewCar();
    EXPECT_EQ(first.carStatus, CarStatus::Good);
    EXPECT_EQ(ContrabandSlots(first), 0);
    EXPECT_EQ(second.carStatus, CarStatus::Bad);
    EXPECT_GE(ContrabandSlots(second), 1);
    EXPECT_EQ(third.carStatus, GetParam().third);
    // The terrorist body is the car's last child, so its index is found from the child count.
    for (Car* car : {&first, &second})
        EXPECT_FALSE(car->gameObject().Child(car->gameObject().childCount() - 1)->activeSelf())
            << "no terrorist body on a teaching car";
}

INSTANTIATE_TEST_SUITE_P(Chances, CarTutorialTest,
                         ::testing::Values(TutorialRunCase{0, CarStatus::Good},
                                           TutorialRunCase{100, CarStatus::Bad}),
                         [](const auto& info) {
                             return "BadChance" + std::to_string(info.param.chancesOfBeingBad);
                         });

// The roll repeated with its own generator on the same seed: two draws a and b on every path, then the
// smuggler's slot k and a coin per other slot, then the body.
TEST_F(CarTest, StatusAndCargoFollowTheSeededDraws) {
    chancesOfBeingBad = 60;
    chancesOfTerrorist = 30;
    Build();
    int seen[3] = {0, 0, 0};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeded directly before the car is created, so no other draw comes between. The mirror
        // only agrees if it makes the same draws in the same order, so adding, removing or moving
        // a draw in the car's set-up breaks this test.
        world.random().Seed(seed);
        Car& car = NewCar();
        eng::Random mirror(seed);
        // The upper bound is exclusive, so both draws lie between 1 and 100. With the chances 60
        // and 30, a = 61 is honest; a = 60 goes on to b, where 30 gives a terrorist and 31 a
        // smuggler. Both are drawn even when the first already decides.
        const int a = mirror.Range(1, 101);
        const int b = mirror.Range(1, 101);
        CarStatus status = CarStatus::Bad;
        std::vector<ItemType> slots(3, ItemType::Good);
        if (a > chancesOfBeingBad) {
            status = CarStatus::Good;
        } else if (chancesOfTerrorist >= static_cast<float>(b)) {
            status = CarStatus::Terrorist;
        } else {
            // Slot k is contraband without a coin, which guarantees at least one bad item. With k
            // = 1 coins are drawn for slots 0 and 2 only, so this path uses three draws after a
            // and b.
            const int k = mirror.Range(0, 3);
            for (int i = 0; i < 3; ++i)
                slots[static_cast<std::size_t>(i)] =
                    i == k ? ItemType::Bad : (mirror.Range(0, 2) == 0 ? ItemType::Bad : ItemType::Good);
        }
        ASSERT_EQ(car.carStatus, status) << "seed " << seed;
        ++seen[static_cast<int>(status)];
        // A terrorist car has a fixed body and no visible cargo, so it uses no draws after b. The
        // continue skips the checks that would expect some.
        if (status == CarStatus::Terrorist) {
            EXPECT_EQ(ActiveBody(car), car.gameObject().childCount() - 1) << "seed " << seed;
            EXPECT_TRUE(car.bombProp->activeSelf());
            for (auto& slot : car.carItems) EXPECT_FALSE(slot->gameObject().activeSelf());
            world.Destroy(car.gameObject());
            continue;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(car.carItems[static_cast<std::size_t>(i)]->itemType, slots[static_cast<std::size_t>(i)])
                << "seed " << seed << " slot " << i;
        // The body is the last draw, so this also confirms that the cargo used up as many draws as
        // the mirror did.
        EXPECT_EQ(ActiveBody(car), mirror.Range(0, kBodies)) << "seed " << seed;
        EXPECT_FALSE(car.bombProp->activeSelf());
        world.Destroy(car.gameObject());
    }
    // Makes sure the 40 seeds reach all three statuses; otherwise a branch above could go untested
    // unnoticed.
    for (int s = 0; s < 3; ++s) EXPECT_GT(seen[s], 0) << "status " << s << " never rolled";
}

struct ChanceCase {
    const char* name;
    int chancesOfBeingBad;
    float chancesOfTerrorist;
    // The one status that all 30 cars of the case must have.
    CarStatus every;
};

class CarChanceTest : public CarTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(CarChanceTest, TheChancesAtTheirLimitsGiveOneStatus) {
    chancesOfBeingBad = GetParam().chancesOfBeingBad;
    chancesOfTerrorist = GetParam().chancesOfTerrorist;
    Build();
    for (int i = 0; i < 30; ++i) {
        Car& car = NewCar();
        ASSERT_EQ(car.carStatus, GetParam().every) << "car " << i;
        if (car.carStatus == CarStatus::Bad) {
            EXPECT_GE(ContrabandSlots(car), 1);
        }
        if (car.carStatus != CarStatus::Terrorist) {
            // Ordinary bodies take child indices 0 to kBodies - 1. Index kBodies is the
            // placeholder, which must stay hidden on each car.
            EXPECT_LT(ActiveBody(car), kBodies) << "a body from 0 to n-5";
        }
        EXPECT_FALSE(car.gameObject().Child(kBodies)->activeSelf()) << "the placeholder is hidden";
        world.Destroy(car.gameObject());
    }
}

// The draws run from 1 to 100. A bad chance of 0 is below any draw, so the car is honest even with
// a terrorist chance of 100. A bad chance of 100 is never exceeded, and then a terrorist chance of
// 0 never reaches b while 100 always does.
INSTANTIATE_TEST_SUITE_P(Limits, CarChanceTest,
                         ::testing::Values(ChanceCase{"NeverBad", 0, 100, CarStatus::Good},
                                           ChanceCase{"AlwaysBadNoTerrorists", 100, 0, CarStatus::Bad},
                                           ChanceCase{"AlwaysTerrorists", 100, 100, CarStatus::Terrorist}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarTest, ACarDrivesToItsPlaceWithItsColliderOffAndIdlesWithAShake) {
    Build();
    lane->maxCar = 1;  // only this car
    world.Step();
    Car& car = NewCar();
    world.Step();  // its start takes place 0
    EXPECT_EQ(lane->currentNumber, 1);
    EXPECT_FALSE(car.boxCollider->enabled());
    // Taken while the car is still driving, before the shake starts to move the body.
    const eng::Vec3 bodyRest = car.activeCar->transform().localPosition();
    // carSpeed is the length of the drive in seconds, not a velocity, so a larger value makes a
    // slower car.
    StepSeconds(gm->carSpeed + 0.05);
    EXPECT_NEAR(eng::math::Distance(car.transform().position(), lane->carLine->position()), 0.0f, 1e-4f);
    EXPECT_TRUE(car.boxCollider->enabled());
    EXPECT_EQ(scanner->CurrentCar(), &car) << "arriving at place 0 registers with the scanner";
    EXPECT_TRUE(eng::Tween::IsTweening(car.activeCar->transform()));
    // Starting values outside the expected offsets, so the first sample replaces both.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        const eng::Vec3 d = car.activeCar->transform().localPosition() - bodyRest;
        EXPECT_NEAR(d.x, 0.0f, 1e-5f);
        EXPECT_NEAR(d.z, 0.0f, 1e-5f);
        lowest = std::min(lowest, d.y);
        highest = std::max(highest, d.y);
    }
    // The shake stays within shakeStrength and acts on y alone. The required spread between lowest
    // and highest rules out a tween that runs but moves nothing.
    EXPECT_LE(highest, car.shakeStrength + 1e-4f);
    EXPECT_GT(highest - lowest, 0.01f) << "the body bobs up and down";
}

TEST_F(CarTest, AMoveUpOrderWinsOverAMoveStillRunning) {
    Build();
    lane->maxCar = 1;  // only this car
    world.Step();
    Car& car = NewCar();
    world.Step();
    // The car is still on its way to place 0 when the new order arrives.
    StepSeconds(0.5);
    car.MoveToNextLine(3);
    StepSeconds(gm->carSpeed + 0.05);
    // Place 3 lies at three times the spacing. Had the first move kept running, it would have
    // pulled the car back towards 0.
    EXPECT_NEAR(car.transform().localPosition().z, 3 * gm->offsetBetweenCars, 1e-4f);
}

}  // namespace
}  // namespace game::test
