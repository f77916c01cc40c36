/*
 * Steps a small world for one second of frames and checks how a body turns added acceleration and
 * optional gravity into velocity and position. A component pushes the body from its update, and
 * the physics pass picks that push up one frame later. Velocity is compared with a value worked
 * out by hand, position with a sum kept beside the simulation.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// Adds a constant acceleration every frame, as a pushed car does.
class Pusher : public Behaviour<Pusher> {
public:
    Vec3 acceleration{0};
    // The result is dereferenced unchecked, so the object must also carry a Rigidbody.
    void OnUpdate() override { GetComponent<Rigidbody>()->AddAcceleration(acceleration); }
};

TEST(RigidbodyTest, PassIntegratesAddedAccelerationAndOptionalGravity) {
    struct Case {
        std::string name;
        bool kinematic, gravity;
        Vec3 push;
        Vec3 velocityAfter60;  // one second at 60 frames; the first push lands in the second pass
    };
    const float g = -9.81f;
    // Gravity counts in all 60 passes and reaches -9.81; the push counts in 59, giving 6 * 59 / 60
    // = 5.9.
    const Case cases[] = {
        {"pushed along z", false, false, Vec3(0, 0, 6), Vec3(0, 0, 6.0f * 59 / 60)},
        {"no gravity unless asked", false, false, Vec3(0), Vec3(0)},
        {"gravity", false, true, Vec3(0), Vec3(0, g, 0)},
        {"kinematic ignores both", true, true, Vec3(0, 0, 6), Vec3(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Rigidbody* body = nullptr;
        world.BuildScene([&](World& w) {
            Object& car = w.CreateObject("car");
            body = &car.AddComponent<Rigidbody>();
            body->isKinematic = c.kinematic;
            body->useGravity = c.gravity;
            car.AddComponent<Pusher>().acceleration = c.push;
        });
        Vec3 expectedPosition(0);
        for (int frame = 0; frame < 60; ++frame) {
            world.Step();
            // Velocity is read after the step, so position must advance by the already updated
            // velocity.
            expectedPosition += body->velocity * world.deltaTime();
        }
        EXPECT_NEAR(body->velocity.y, c.velocityAfter60.y, 1e-3f);
        EXPECT_NEAR(body->velocity.z, c.velocityAfter60.z, 1e-3f);
        EXPECT_NEAR(body->transform().position().y, expectedPosition.y, 1e-3f);
        EXPECT_NEAR(body->transform().position().z, expectedPosition.z, 1e-3f);
    }
}

}  // namespace
}  // namespace eng
