/*
 * Tests how a capsule-shaped character controller falls, rests, slides, climbs ledges and gets
 * pushed out of solids, by running a real World. ControllerScene builds a floor, a player and
 * optional extra solids; on each World::Step, Walker feeds the controller one gravity move and one
 * walk move. Expected positions come from the walk per frame times the number of frames, cut short
 * where a solid's face stands in the way. Build has to run before the scene's accessors, because
 * the pointers they follow are null until then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

constexpr float kGravityStep = -0.1f;  // a small constant fall every frame, as the player's gravity gives

// Calls Move every frame: gravity first, then the walk, as the player does.
class Walker : public Behaviour<Walker> {
public:
    // A displacement per frame, not a speed: Move gets it unscaled, so 0.1 over 60 frames asks for
    // 6 units.
    Vec3 walk{0};
    void OnUpdate() override {
        auto* cc = GetComponent<CharacterController>();
        cc->Move(Vec3(0, kGravityStep, 0));
        cc->Move(walk);
    }
};

// A floor with its top at y = 0 and a controller (radius 0.5, height 2) whose feet are at `feet`.
struct ControllerScene {
    World world;
    Object* player = nullptr;
    CharacterController* cc = nullptr;
    Walker* walker = nullptr;

    // Runs `more` last, inside the same BuildScene call, so extra objects follow the floor and the
    // player in creation order. The player's position is the middle of its capsule, one unit above
    // the feet, hence the added (0, 1, 0).
    void Build(const Vec3& feet, const std::function<void(World&)>& more = {}) {
        world.BuildScene([&](World& w) {
            Object& floor = w.CreateObject("floor");
            floor.transform().SetPosition(Vec3(0, -0.5f, 0));
            floor.AddComponent<BoxCollider>().size = Vec3(100, 1, 100);
            player = &w.CreateObject("player");
            player->transform().SetPosition(feet + Vec3(0, 1, 0));
            cc = &player->AddComponent<CharacterController>();
            walker = &player->AddComponent<Walker>();
            if (more) more(w);
        });
    }
    Vec3 position() const { return player->transform().position(); }
    // Half the height of 2, plus the skin gap the controller keeps above the floor's top at y = 0.
    float restHeight() const { return 1 + cc->skinWidth; }
};

// Sets the position before calling `shape`, which may still turn the object, as the yawed wall
// does.
Object& AddSolid(World& w, const char* name, const Vec3& at, const std::function<void(Object&)>& shape) {
    Object& o = w.CreateObject(name);
    o.transform().SetPosition(at);
    shape(o);
    return o;
}

TEST(CharacterControllerTest, FallsOntoTheGroundAndRestsThere) {
    ControllerScene s;
    s.Build(Vec3(0, 1.5f, 0));
    float lowest = 100, highest = -100;
    // The feet start at 1.5 and fall 0.1 a frame, so landing takes about 15 frames. Sampling from
    // frame 60 keeps the fall out of the lowest-to-highest spread, which then measures resting
    // alone.
    for (int frame = 0; frame < 120; ++frame) {
        s.world.Step();
        if (frame >= 60) {
            lowest = std::min(lowest, s.position().y);
            highest = std::max(highest, s.position().y);
        }
    }
    EXPECT_NEAR(s.position().y, s.restHeight(), 1e-3f);
    EXPECT_LT(highest - lowest, 1e-4f);  // no jitter, no creeping
    EXPECT_NEAR(s.position().x, 0, 1e-5f);
    EXPECT_NEAR(s.position().z, 0, 1e-5f);
}

// Walking diagonally into an obstacle: the controller never ends inside it and keeps moving along it.
TEST(CharacterControllerTest, SlidesAlongSolidsItWalksInto) {
    struct Obstacle {
        std::string name;
        std::function<void(Object&)> shape;
    };
    const Obstacle obstacles[] = {
        {"wall", [](Object& o) { o.AddComponent<BoxCollider>().size = Vec3(1, 4, 40); }},
        {"wall yawed 20 degrees",
         [](Object& o) {
             o.transform().SetEulerAngles(Vec3(0, 20, 0));
             o.AddComponent<BoxCollider>().size = Vec3(1, 4, 40);
         }},
        {"pillar",
         [](Object& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.radius = 1;
             c.height = 8;
         }},
        {"boulder", [](Object& o) { o.AddComponent<SphereCollider>().radius = 1.2f; }},
    };
    for (const auto& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        ControllerScene scene;
        // Filled in while the scene is built; it points into this iteration's scene and must not
        // outlive it.
        Collider* solid = nullptr;
        scene.Build(Vec3(0, 0.01f, 0), [&](World& w) {
            Object& o = AddSolid(w, "obstacle", Vec3(2.2f, 1, 0.3f), obstacle.shape);
            solid = o.GetComponent<Collider>();
        });
        scene.walker->walk = Vec3(0.05f, 0, 0.05f);
        for (int frame = 0; frame < 120; ++frame) {
            scene.world.Step();
            Contact contact;
            // Checked after each Step, so a brief dip into the solid fails too, not just a bad
            // final position. ASSERT leaves the whole test at the first hit, so the remaining
            // obstacles are then not tried.
            ASSERT_FALSE(Shape::CapsuleContact(scene.cc->WorldShape(), solid->WorldShape(), 0.0f, contact))
                << "inside the obstacle at frame " << frame;
        }
        EXPECT_GT(scene.position().z, 3.0f);  // carried on along the obstacle (6 without it)
        EXPECT_NEAR(scene.position().y, scene.restHeight(), 1e-2f);
    }
}

TEST(CharacterControllerTest, EndsAlongAWallWhenMovedDiagonallyIntoIt) {
    ControllerScene s;
    s.Build(Vec3(0, 0.01f, 0), [](World& w) {
        AddSolid(w, "wall", Vec3(2, 1, 0),
                 [](Object& o) { o.AddComponent<BoxCollider>().size = Vec3(1, 4, 40); });
    });
    // Over 60 frames this asks for 6 along both axes; x is cut off by the wall's near face at 2 -
    // 0.5 = 1.5.
    s.walker->walk = Vec3(0.1f, 0, 0.1f);
    test::StepFrames(s.world, 60);
    EXPECT_NEAR(s.position().x, 1.5f - s.cc->radius - s.cc->skinWidth, 1e-3f);  // against the face at x = 1.5
    EXPECT_NEAR(s.position().z, 6.0f, 1e-3f);  // the along-wall part is kept whole
}

TEST(CharacterControllerTest, DisabledOrInactiveControllerDoesNotMove) {
    ControllerScene s;
    s.Build(Vec3(0, 3, 0));
    // With Walker off, Step makes no Move calls, so the explicit calls below are what could move
    // the player.
    s.walker->SetEnabled(false);
    s.world.Step();
    const Vec3 before = s.position();
    s.cc->SetEnabled(false);
    EXPECT_EQ(s.cc->Move(Vec3(1, -5, 1)), CollisionFlags::None);
    EXPECT_EQ(s.position(), before);
    s.cc->SetEnabled(true);
    s.player->SetActive(false);
    s.cc->Move(Vec3(1, -5, 1));
    EXPECT_EQ(s.position(), before);
    s.player->SetActive(true);
    // A level move, 3 units above the floor with nothing beside it: covering the full 1 shows that
    // movement came back once both switches were on again.
    s.cc->Move(Vec3(1, 0, 0));
    EXPECT_NEAR(s.position().x, before.x + 1, 1e-5f);
}

TEST(CharacterControllerTest, TriggersDoNotBlock) {
    ControllerScene s;
    s.Build(Vec3(0, 0.01f, 0), [](World& w) {
        AddSolid(w, "pad", Vec3(2, 1, 0), [](Object& o) {
            auto& box = o.AddComponent<BoxCollider>();
            box.size = Vec3(1, 4, 40);
            box.SetIsTrigger(true);
        });
    });
    // 50 frames at 0.1 lead to x = 5, straight through the pad's span of 1.5 to 2.5. A walk
    // blocked by the pad would end near x = 1.
    s.walker->walk = Vec3(0.1f, 0, 0);
    test::StepFrames(s.world, 50);
    EXPECT_NEAR(s.position().x, 5.0f, 1e-3f);
}

TEST(CharacterControllerTest, SolidMovedIntoTheControllerPushesItOut) {
    ControllerScene s;
    Object* door = nullptr;
    s.Build(Vec3(0, 0.01f, 0), [&](World& w) {
        door = &AddSolid(w, "door", Vec3(3, 1, 0),
                         [](Object& o) { o.AddComponent<BoxCollider>().size = Vec3(1, 4, 4); });
    });
    test::StepFrames(s.world, 5);
    // Slid in by a write (a tween would do the same) so that its face is 0.3 into the capsule.
    door->transform().SetPosition(Vec3(0.7f, 1, 0));
    // The walk is zero, so a change in x can come only from the controller resolving the overlap
    // in its own Move calls. The door's face is at 0.7 - 0.5 = 0.2 while the capsule reaches 0.5;
    // pushed clear, the centre ends at 0.2 - 0.5 = -0.3, less the skin.
    s.world.Step();
    EXPECT_NEAR(s.position().x, 0.2f - s.cc->radius - s.cc->skinWidth, 1e-3f);
    EXPECT_NEAR(s.position().y, s.restHeight(), 1e-3f);
}

// Walking into a ledge: an edge within the step height is climbed by the push-out; a higher one blocks.
TEST(CharacterControllerTest, ClimbsLowLedgesAndIsStoppedByHigherOnes) {
    struct Ledge {
        float top;
        bool climbs;
    };
    // The controller's step limit is left at its default, so these two tops must stay on either
    // side of it.
    for (const Ledge ledge : {Ledge{0.2f, true}, Ledge{0.4f, false}}) {
        SCOPED_TRACE(ledge.top);
        ControllerScene scene;
        scene.Build(Vec3(0, 0.01f, 0), [&](World& w) {
            // A box 2 high centred at top - 1 has its upper face at `top`; along x it spans 2 to
            // 4.
            AddSolid(w, "ledge", Vec3(3, ledge.top - 1, 0),
                     [](Object& o) { o.AddComponent<BoxCollider>().size = Vec3(2, 2, 20); });
        });
        scene.walker->walk = Vec3(0.05f, 0, 0);
        // 60 frames at 0.05 add up to 3, so ending at x = 3 means the climb cost no forward
        // distance.
        test::StepFrames(scene.world, 60);
        if (ledge.climbs) {
            EXPECT_NEAR(scene.position().x, 3.0f, 1e-3f);
            EXPECT_NEAR(scene.position().y, ledge.top + scene.restHeight(), 1e-2f);
        } else {
            // With the face at x = 2 and a radius of 0.5, a blocked controller stands near 1.5.
            // The bound of 1.7 leaves room for the rounded bottom to lean slightly over the edge.
            EXPECT_LT(scene.position().x, 2.0f - 0.3f);
            EXPECT_NEAR(scene.position().y, scene.restHeight(), 1e-3f);
        }
    }
}

}  // namespace
}  // namespace eng
