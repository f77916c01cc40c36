// The checkpoint as the program builds it is solid where it looks solid: the player's controller, walked
// straight at them, stops at the scanner's pillars, the barrier's post and its boom while it is down, the
// parked police car and a car parked in the police bay; the cars in line are solid too, and the player walks
// round them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/GameTestSupport.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"
#include "game/customs/Scanner.h"
#include "game/customs/SchlagAnimations.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/WalkRound.h"
#include "game/police/PoliceCar.h"
#include "scenes/JoystickWalker.h"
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

// The cars in line are solid too, each short of its bumpers so the player fits between them: walked at a
// car's side the player is steered round its nearer end and goes on across the lane, and a player inside a
// car's footprint (where it drove in, or where the player stood) is pushed out of it.
class QueuedCarTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(script.Start());
        for (int i = 0; i < 60 * 30 && script.lane->currentNumber < 4; ++i) world.Step();
        for (int i = 0; i < 60 * 3; ++i) world.Step();  // the line has settled
        for (WalkRound* body : world.FindObjectsOfType<WalkRound>()) {
            ASSERT_NE(body->GetComponent<eng::BoxCollider>(), nullptr) << "a car's body is solid";
            bodies.push_back(body);
        }
        ASSERT_GE(bodies.size(), 4u);
        // The second car in line from the scanner: cars wait on both sides of it.
        std::sort(bodies.begin(), bodies.end(), [](const WalkRound* a, const WalkRound* b) {
            return a->transform().position().z > b->transform().position().z;
        });
        car = bodies[1];
    }
    // How far the player's capsule reaches into the nearest car body (0 when clear of all).
    float Inside() const {
        const eng::Vec3 p = PlayerController::instance->transform().position();
        const float r = PlayerController::instance->GetComponent<eng::CharacterController>()->radius;
        float deepest = 0;
        for (const WalkRound* body : bodies) {
            const eng::Vec3 half = body->GetComponent<eng::BoxCollider>()->size * 0.5f;
            const eng::Vec3 c = body->transform().position();
            // From the nearest point of the body's footprint to the capsule's axis.
            const float dx = std::max(std::abs(p.x - c.x) - half.x, 0.0f);
            const float dz = std::max(std::abs(p.z - c.z) - half.z, 0.0f);
            deepest = std::max(deepest, r - std::sqrt(dx * dx + dz * dz));
        }
        return deepest;
    }

    PoliceZoneScript script{world};
    std::vector<WalkRound*> bodies;
    WalkRound* car = nullptr;
};

TEST_F(QueuedCarTest, WalkedAtACarsSideThePlayerGoesRoundItAcrossTheLane) {
    const eng::Vec3 at = car->transform().position();
    struct Case {
        float alongCar;  // where on the car's side the walk meets it, from its middle
    };
    for (const Case c : {Case{0.0f}, Case{0.6f}, Case{-0.6f}}) {
        SCOPED_TRACE(c.alongCar);
        PlayerController::instance->transform().SetPosition({at.x - 3.0f, 0.2f, at.z + c.alongCar});
        world.Step();
        JoystickWalker walker(world);
        float deepest = 0;
        bool across = false;
        for (int i = 0; i < 60 * 8 && !across; ++i) {
            walker.Stick(1, 0);  // east, straight across the road
            world.Step();
            deepest = std::max(deepest, Inside());
            across = walker.position().x > at.x + 2.5f;
        }
        walker.Stick(0, 0);
        EXPECT_TRUE(across) << "stopped at " << walker.position().x << ", " << walker.position().z;
        EXPECT_LT(deepest, 0.05f) << "walked into a car";
    }
}

TEST_F(QueuedCarTest, APlayerInsideACarsFootprintIsPushedOut) {
    const eng::Vec3 at = car->transform().position();
    for (float x : {-0.4f, 0.4f}) {
        SCOPED_TRACE(x);
        PlayerController::instance->transform().SetPosition({at.x + x, 0.2f, at.z});
        for (int i = 0; i < 10; ++i) world.Step();
        EXPECT_LT(Inside(), 0.05f);
    }
}

}  // namespace
}  // namespace game::test
