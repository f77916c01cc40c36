/*
 * Each case builds its own small world with one collider under a parent, then asks Physics whether
 * a sphere of radius 0.01 at a chosen point touches it. The first test states which points the
 * authored values, pose and scale must put inside a shape. The second asks twice around a single
 * change, first to read the shape and then to see whether that read has gone stale. Neither test
 * steps the world between setting up or changing a collider and the query that judges it, so the
 * query itself must arrive at the current shape.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

// The shape a collider presents, from its authored values and its world pose and scale.
TEST(ColliderTest, ShapesFollowTheWorldPoseAndScale) {
    struct Case {
        std::string name;
        std::function<void(Object& parent, Object& o)> make;
        Vec3 probe;
        bool inside;
    };
    const Case cases[] = {
        {"box centre offset",
         [](Object&, Object& o) {
             // The box spans y from 1.5 to 2.5, so 2.45 is inside by 0.05, more than the probe's
             // radius. Without the offset the box would end at 0.5.
             auto& b = o.AddComponent<BoxCollider>();
             b.center = Vec3(0, 2, 0);
             b.size = Vec3(1, 1, 1);
         },
         Vec3(0, 2.45f, 0), true},
        {"box under a parent scaled (2, 1, 1)",
         [](Object& p, Object& o) {
             // No size is set, so this leans on the default box: doubled along x it must reach
             // 0.95, while along z, which keeps scale 1, it must stop short of 0.6 in the next
             // case.
             p.transform().SetLocalScale(Vec3(2, 1, 1));
             o.AddComponent<BoxCollider>();
         },
         Vec3(0.95f, 0, 0), true},
        {"same box, off its thin axis",
         [](Object& p, Object& o) {
             p.transform().SetLocalScale(Vec3(2, 1, 1));
             o.AddComponent<BoxCollider>();
         },
         Vec3(0, 0, 0.6f), false},
        {"box pitched 90 degrees: its length stands up",
         [](Object&, Object& o) {
             // Pitching turns the length of 4 from z to y, so the box reaches 2 upward and holds
             // 1.9. Unturned it would reach 0.5.
             o.transform().SetEulerAngles(Vec3(90, 0, 0));
             o.AddComponent<BoxCollider>().size = Vec3(1, 1, 4);
         },
         Vec3(0, 1.9f, 0), true},
        {"sphere takes the largest scale",
         [](Object& p, Object& o) {
             // The parent stretches y alone, yet the probe lies along x: 0.5 times 3 gives a
             // radius of 1.5 in every direction, and 1.4 falls inside.
             p.transform().SetLocalScale(Vec3(1, 3, 1));
             o.AddComponent<SphereCollider>().radius = 0.5f;
         },
         Vec3(1.4f, 0, 0), true},
        {"capsule along x",
         [](Object&, Object& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             // Direction 0 lays the capsule along x, where half its height reaches 2 and covers
             // 1.9. The next case leaves the direction at its default and must miss the same
             // probe.
             c.direction = 0;
             c.height = 4;
         },
         Vec3(1.9f, 0, 0), true},
        {"capsule along y is not along x",
         [](Object&, Object& o) { o.AddComponent<CapsuleCollider>().height = 4; }, Vec3(1.9f, 0, 0), false},
        {"moved parent carries the child",
         [](Object& p, Object& o) {
             // The child already exists when its parent moves, and nothing is written to the
             // child's own transform.
             p.transform().SetPosition(Vec3(10, 0, 0));
             o.AddComponent<SphereCollider>();
         },
         Vec3(10.4f, 0, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.BuildScene([&](World& w) {
            Object& parent = w.CreateObject("parent");
            c.make(parent, w.CreateObject("shape", &parent));
        });
        EXPECT_EQ(Physics::OverlapSphereAny(c.probe, 0.01f), c.inside);
    }
}

// A collider's shape is kept between reads; every change that moves or resizes it must be seen by the next.
TEST(ColliderTest, KeptShapesFollowEveryMoveAndResize) {
    struct Case {
        std::string name;
        std::function<Collider&(Object& o)> make;
        std::function<void(Object& parent, Object& o, Collider& c)> change;
    };
    // The makers spell out their return type because a deduced one would drop the reference and
    // return a copy rather than the component on the object.
    auto sphere = [](Object& o) -> Collider& { return o.AddComponent<SphereCollider>(); };
    auto box = [](Object& o) -> Collider& { return o.AddComponent<BoxCollider>(); };
    auto capsule = [](Object& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); };
    auto character = [](Object& o) -> Collider& { return o.AddComponent<CharacterController>(); };
    // Upright, this capsule passes the probe by. Turned 90 degrees about z, or given direction 0,
    // its half height of 2 reaches past 1.9 on x.
    auto tall = [](Object& o) -> Collider& {
        auto& k = o.AddComponent<CapsuleCollider>();
        k.height = 4;
        return k;
    };
    // The probe sits at (1.9, 0, 0): outside every collider as made, inside after the change.
    const Case cases[] = {
        {"object moved", sphere,
         [](Object&, Object& o, Collider&) { o.transform().SetPosition(Vec3(1.5f, 0, 0)); }},
        {"parent moved", box,
         [](Object& p, Object&, Collider&) { p.transform().SetPosition(Vec3(1.5f, 0, 0)); }},
        {"parent scaled", box,
         [](Object& p, Object&, Collider&) { p.transform().SetLocalScale(Vec3(4, 1, 1)); }},
        {"object turned", tall,
         [](Object&, Object& o, Collider&) { o.transform().SetEulerAngles(Vec3(0, 0, 90)); }},
        {"sphere radius", sphere,
         [](Object&, Object&, Collider& c) { static_cast<SphereCollider&>(c).radius = 2; }},
        {"box size", box,
         [](Object&, Object&, Collider& c) { static_cast<BoxCollider&>(c).size = Vec3(4, 1, 1); }},
        {"box centre", box,
         [](Object&, Object&, Collider& c) { static_cast<BoxCollider&>(c).center = Vec3(1.5f, 0, 0); }},
        {"capsule radius", capsule,
         [](Object&, Object&, Collider& c) { static_cast<CapsuleCollider&>(c).radius = 2; }},
        {"capsule direction", tall,
         [](Object&, Object&, Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; }},
        {"capsule height",
         [](Object& o) -> Collider& {
             auto& k = o.AddComponent<CapsuleCollider>();
             // Lying along x from the start, so that the height is the one thing left to bring the
             // probe inside.
             k.direction = 0;
             return k;
         },
         [](Object&, Object&, Collider& c) { static_cast<CapsuleCollider&>(c).height = 4; }},
        {"capsule centre", capsule,
         [](Object&, Object&, Collider& c) { static_cast<CapsuleCollider&>(c).center = Vec3(1.5f, 0, 0); }},
        {"character radius", character,
         [](Object&, Object&, Collider& c) { static_cast<CharacterController&>(c).radius = 2; }},
        {"character centre", character,
         [](Object&, Object&, Collider& c) {
             static_cast<CharacterController&>(c).center = Vec3(1.5f, 0, 0);
         }},
        {"character height",
         [](Object& o) -> Collider& {
             // The probe is 1.6 above the object. A height of 4 reaches 2 above the centre and
             // covers it; the default height must not.
             o.transform().SetPosition(Vec3(1.9f, -1.6f, 0));
             return o.AddComponent<CharacterController>();
         },
         [](Object&, Object&, Collider& c) { static_cast<CharacterController&>(c).height = 4; }},
    };
    const Vec3 probe(1.9f, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Object* parent = nullptr;
        Object* object = nullptr;
        Collider* collider = nullptr;
        world.BuildScene([&](World& w) {
            parent = &w.CreateObject("parent");
            object = &w.CreateObject("shape", parent);
            collider = &c.make(*object);
        });
        world.Step();
        // Besides proving that the case starts outside, this reads the scene before the change.
        // Without an earlier read there would be no kept shape to go stale.
        ASSERT_FALSE(Physics::OverlapSphereAny(probe, 0.01f));
        c.change(*parent, *object, *collider);
        // No step comes between the change and this query, and the resizing cases are plain
        // assignments, so the new values must be noticed when the shape is next read.
        EXPECT_TRUE(Physics::OverlapSphereAny(probe, 0.01f));
    }
}

}  // namespace
}  // namespace eng
