#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/nav/NavMarker.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"

namespace eng::test {
namespace {

// A marker takes its box from the object's solid box collider when there is one, else from its own fields;
// either way the object's pose and scale apply.
TEST(NavMarker, BoxComesFromASolidColliderElseItsOwnFields) {
    enum class Collider { None, Solid, Trigger };
    struct Case {
        const char* name;
        Collider collider;
        Vec3 expectedCenter, expectedHighCorner;
    };
    // The object sits at (1, 0, 2), scaled 2 along x. Own box: center (0, 0.5, 0), size (1, 1, 1);
    // collider box: center (0, 1, 0), size (4, 2, 1).
    const Case cases[] = {
        {"no collider", Collider::None, {1, 0.5f, 2}, {2, 1, 2.5f}},
        {"solid collider", Collider::Solid, {1, 1, 2}, {5, 2, 2.5f}},
        {"trigger collider: not a body, so the own box", Collider::Trigger, {1, 0.5f, 2}, {2, 1, 2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        NavObstacle* marker = nullptr;
        world.BuildScene([&](World& w) {
            auto& o = w.CreateObject("fence");
            o.transform().SetPosition({1, 0, 2});
            o.transform().SetLocalScale({2, 1, 1});
            marker = &o.AddComponent<NavObstacle>();
            marker->center = {0, 0.5f, 0};
            if (c.collider == Collider::None) return;
            auto& box = o.AddComponent<BoxCollider>();
            box.center = {0, 1, 0};
            box.size = {4, 2, 1};
            if (c.collider == Collider::Trigger) box.SetIsTrigger(true);
        });
        const NavBox box = marker->WorldBox();
        EXPECT_NEAR(glm::distance(box.center(), c.expectedCenter), 0, 1e-5f);
        EXPECT_NEAR(glm::distance(box.corners[7], c.expectedHighCorner), 0, 1e-5f);
    }
}

}  // namespace
}  // namespace eng::test
