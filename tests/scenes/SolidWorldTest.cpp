// The checkpoint as the program builds it is solid where it looks solid: the player's controller, walked
// straight at them, stops at the scanner's pillars, the barrier's post and its boom while it is down, the
// parked police car and a car parked in the police bay. (The cars in line are not: the player crosses the
// lane between them on the way to the police zone.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/CharacterController.h"
#include "game/GameTestSupport.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"
#include "game/customs/Scanner.h"
#include "game/customs/SchlagAnimations.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/police/PoliceCar.h"
#include "scenes/PoliceZoneScript.h"

namespace game::test {
namespace {

struct Obstacle {
    const char* what;
    std::function<eng::Vec3(eng::World&, Customs&)> where;  // the centre of its footprint, once in place
    eng::Vec3 walk{1, 0, 0};                                // the way the player walks at it
};

class SolidWorldTest : public GameTest, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(SolidWorldTest, ThePlayerWalkingIntoItStopsAtIt) {
    PoliceZoneScript script(world);
    ASSERT_TRUE(script.Start());
    Customs* lane = script.lane;
    for (int i = 0; i < 60 * 30 && lane->currentNumber < 4; ++i) world.Step();
    for (int i = 0; i < 60 * 3; ++i) world.Step();  // the station has grown and the line has settled
    ASSERT_GE(lane->currentNumber, 4);

    const eng::Vec3 target = GetParam().where(world, *lane);
    eng::Transform& player = PlayerController::instance->transform();
    auto* controller = player.object().GetComponent<eng::CharacterController>();
    player.object().GetComponent<PlayerMovement>()->SetEnabled(false);  // only this walk moves it
    const eng::Vec3 walk = GetParam().walk;
    const eng::Vec3 start = target - walk * 2.5f;
    player.SetPosition({start.x, player.position().y, start.z});
    for (int step = 0; step < 60; ++step) {
        controller->Move(walk * 0.08f);  // 4.8 m, past the far side
        world.Step();
    }
    eng::Vec3 past = player.position() - target;
    past.y = 0;
    EXPECT_LT(glm::dot(past, walk), -0.1f)
        << "walked into " << GetParam().what << " at " << target.x << ", " << target.z << " to "
        << player.position().x << ", " << player.position().z;
}

eng::Vec3 NamedUnder(eng::Object& root, const std::string& path) {
    return root.Find(path)->transform().position();
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, SolidWorldTest,
    ::testing::Values(Obstacle{"the scanner's west pillar",
                               [](eng::World&, Customs& lane) {
                                   return NamedUnder(lane.scanner->gameObject(), "Station/Post");
                               }},
                      Obstacle{"the barrier's post",
                               [](eng::World&, Customs& lane) {
                                   return lane.schlagAnimations->baseModel->position();
                               }},
                      Obstacle{"the barrier's boom, down across the road",
                               [](eng::World&, Customs& lane) {
                                   const eng::Vec3 boom = lane.schlagAnimations->stick->position();
                                   return eng::Vec3(lane.transform().position().x, 0, boom.z);
                               },
                               {0, 0, 1}},
                      Obstacle{"the police car",
                               [](eng::World& w, Customs&) {
                                   return w.FindObjectOfType<PoliceCar>()->carToTween->position();
                               }},
                      Obstacle{"the scanner's monitor",
                               [](eng::World&, Customs& lane) {
                                   return NamedUnder(lane.scanner->gameObject(), "Monitor");
                               }},
                      Obstacle{"the staff sign",
                               [](eng::World& w, Customs&) {
                                   for (eng::Object* root : w.roots())
                                       if (root->name() == "StaffCounter")
                                           return root->transform().position();
                                   return eng::Vec3(1e6f);
                               }}),
    [](const auto& info) { return std::to_string(info.index); });

class ParkedCarTest : public GameTest {};

TEST_F(ParkedCarTest, ACarParkedInThePoliceBayStopsThePlayerWhoStillReachesTheSearchRing) {
    PoliceZoneScript script(world);
    ASSERT_TRUE(script.Start());
    ASSERT_TRUE(script.RejectNextCar());
    const eng::Vec3 car = script.rejected->transform().position();
    eng::Transform& player = PlayerController::instance->transform();
    auto* controller = player.object().GetComponent<eng::CharacterController>();
    // Walked at it from the side away from the ring, the player stops at its flank.
    player.SetPosition({car.x + 2.5f, player.position().y, car.z});
    world.Step();
    for (int step = 0; step < 60; ++step) {
        controller->Move({-0.08f, 0, 0});
        world.Step();
    }
    EXPECT_GT(player.position().x, car.x + 0.3f) << "walked through the parked car";
    EXPECT_TRUE(script.ZoneShown()) << "still waiting to be searched";
    // Round its front to the ring, and the search starts.
    ASSERT_TRUE(script.WalkTo(car + eng::Vec3(2.5f, 0, 3.5f)));
    ASSERT_TRUE(script.WalkTo(car + eng::Vec3(-2.5f, 0, 3.5f)));
    EXPECT_TRUE(script.Search());
}

}  // namespace
}  // namespace game::test
