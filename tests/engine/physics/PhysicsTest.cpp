/*
 * Tests the overlap queries: which colliders they report for a given layer mask, and in what
 * order. The fixture builds one scene with two colliders that can be found and three that must
 * stay hidden, then steps the world once before each test. One test runs a table of yes-or-no
 * queries; the other moves an object and reads the list of hits without another step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

constexpr int kGround = 8;
constexpr int kProps = 3;

// Ground (layer 8, top at y = 0), a prop sphere (layer 3) at height 5, and colliders the queries must not
// see: a ground-layer trigger, a disabled ground box and a ground box on an inactive object.
class QueryScene : public ::testing::Test {
protected:
    World world;
    Object* prop = nullptr;

    // The ground is created before the prop, and the creation-order test relies on that. The three
    // hidden objects stand 20 units from the origin, well clear of the ground's half extent of 5,
    // so a false hit there can't be blamed on the ground.
    void SetUp() override {
        world.BuildScene([&](World& w) {
            auto add = [&](const char* name, int layer, const Vec3& at) -> Object& {
                Object& o = w.CreateObject(name);
                o.SetLayer(layer);
                o.transform().SetPosition(at);
                return o;
            };
            add("ground", kGround, Vec3(0, -0.5f, 0)).AddComponent<BoxCollider>().size = Vec3(10, 1, 10);
            prop = &add("prop", kProps, Vec3(0, 5, 0));
            prop->AddComponent<SphereCollider>().radius = 1;
            add("pad", kGround, Vec3(20, 0, 0)).AddComponent<BoxCollider>().SetIsTrigger(true);
            add("off", kGround, Vec3(-20, 0, 0)).AddComponent<BoxCollider>().SetEnabled(false);
            add("hidden", kGround, Vec3(0, 0, 20)).AddComponent<BoxCollider>();
            w.FindObject("hidden")->SetActive(false);
        });
        world.Step();
    }
};

TEST_F(QueryScene, AnyOverlapHonoursTheMaskAndIgnoresTriggersAndInactiveColliders) {
    struct Case {
        std::string name;
        bool box;           // an unrotated box query, else a sphere
        // One field serves both query kinds: a box uses all three components, a sphere reads x and
        // ignores the rest.
        Vec3 center, size;  // sphere radius in size.x; box half extents
        LayerMask mask;
        bool expected;
    };
    const LayerMask ground = LayerMask::Of({kGround});
    // Near misses are small on purpose. At height 0.1 a radius of 0.2 dips to -0.1, below the
    // ground's top at 0, while at 0.3 it stops at 0.1. Sideways, 5.3 - 0.2 = 5.1 just clears the
    // edge at 5, and the corner box does so on both axes.
    const Case cases[] = {
        {"sphere at the feet", false, Vec3(0, 0.1f, 0), Vec3(0.2f), ground, true},
        {"sphere above the ground", false, Vec3(0, 0.3f, 0), Vec3(0.2f), ground, false},
        {"sphere at the feet, other layers", false, Vec3(0, 0.1f, 0), Vec3(0.2f), LayerMask::Of({kProps}),
         false},
        {"sphere beyond the edge", false, Vec3(5.3f, 0, 0), Vec3(0.2f), ground, false},
        {"box at the feet", true, Vec3(4.9f, 0.1f, 4.9f), Vec3(0.2f), ground, true},
        {"box past the corner", true, Vec3(5.3f, 0.1f, 5.3f), Vec3(0.2f), ground, false},
        {"sphere in the prop, mask of both", false, Vec3(0, 5.5f, 0), Vec3(0.1f),
         LayerMask::Of({kGround, kProps}), true},
        {"sphere in the prop, everything", false, Vec3(0, 5.5f, 0), Vec3(0.1f), LayerMask::Everything(),
         true},
        {"inside a ground-layer trigger", false, Vec3(20, 0, 0), Vec3(0.2f), ground, false},
        {"inside a disabled ground box", false, Vec3(-20, 0, 0), Vec3(0.2f), ground, false},
        {"inside an inactive ground box", true, Vec3(0, 0, 20), Vec3(0.2f), ground, false},
        {"empty mask", false, Vec3(0, 0, 0), Vec3(1), LayerMask(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool hit = c.box ? Physics::OverlapBoxAny(c.center, c.size, c.mask)
                               : Physics::OverlapSphereAny(c.center, c.size.x, c.mask);
        EXPECT_EQ(hit, c.expected);
    }
}

TEST_F(QueryScene, QueriesSeeCurrentPosesAndReturnCollidersInCreationOrder) {
    // Moved by a write after the last pass: queries use the pose as it is now.
    prop->transform().SetPosition(Vec3(0, 0.5f, 0));
    // The prop, radius 1, now spans y from -0.5 to 1.5, and the query, radius 0.5 around 0.2,
    // reaches down to -0.3. It therefore touches both the prop and the ground, with no Step in
    // between.
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere(Vec3(0, 0.2f, 0), 0.5f))
        names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"ground", "prop"}));
    // The same query with the ground masked out leaves the prop alone.
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 0.2f, 0), 0.5f, LayerMask::Of({kProps})).size() == 1);
}

}  // namespace
}  // namespace eng
