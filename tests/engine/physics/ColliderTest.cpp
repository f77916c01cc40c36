/*
 * Checks that box, sphere and capsule colliders take their shape from their own fields combined
 * with the position, rotation and scale of their object and its parent. Each case builds a parent
 * and child in a fresh World, then asks a tiny sphere query whether a probe point lies inside.
 * Probes sit close to the expected surface, so a wrong offset, axis or scale flips the answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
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
             auto& b = o.AddComponent<BoxCollider>();
             b.center = Vec3(0, 2, 0);
             // Centre 2 plus half height 0.5 puts the top at 2.5, just above the probe at 2.45.
             b.size = Vec3(1, 1, 1);
         },
         Vec3(0, 2.45f, 0), true},
        {"box under a parent scaled (2, 1, 1)",
         [](Object& p, Object& o) {
             // Doubles the reach along x alone: the probe at 0.95 needs the stretch, and the next
             // case checks that z did not grow with it.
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
             o.transform().SetEulerAngles(Vec3(90, 0, 0));
             // The pitch stands the 4-long z axis upright, so the box reaches y = 2 and holds the
             // probe at 1.9.
             o.AddComponent<BoxCollider>().size = Vec3(1, 1, 4);
         },
         Vec3(0, 1.9f, 0), true},
        {"sphere takes the largest scale",
         [](Object& p, Object& o) {
             p.transform().SetLocalScale(Vec3(1, 3, 1));
             // 0.5 times the y scale of 3 gives a radius of 1.5 in all directions, so x = 1.4 is
             // inside although x itself is unscaled.
             o.AddComponent<SphereCollider>().radius = 0.5f;
         },
         Vec3(1.4f, 0, 0), true},
        {"capsule along x",
         [](Object&, Object& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.direction = 0;
             c.height = 4;
         },
         Vec3(1.9f, 0, 0), true},
        {"capsule along y is not along x",
         [](Object&, Object& o) { o.AddComponent<CapsuleCollider>().height = 4; }, Vec3(1.9f, 0, 0), false},
        {"moved parent carries the child",
         [](Object& p, Object& o) {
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
            // The child exists before `make` runs, so changes made there to the parent have to
            // reach it through the hierarchy.
            c.make(parent, w.CreateObject("shape", &parent));
        });
        // No Step has run yet, so the query has to work on a scene that was only just built.
        EXPECT_EQ(Physics::OverlapSphereAny(c.probe, 0.01f), c.inside);
    }
}

}  // namespace
}  // namespace eng
