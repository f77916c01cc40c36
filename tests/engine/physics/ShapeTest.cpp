/*
 * Checks shape queries against tables of hand-placed spheres, boxes and capsules, mostly in pairs
 * just inside and just outside contact. One table asks only whether two shapes overlap; the other
 * asks for the direction and distance that free a capsule from a shape. The contact test then
 * applies that answer and expects the contact to be gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Shape.h"

namespace eng {
namespace {

// The size argument is a half extent, so an unrotated box reaches from -1 to 1 on every axis and
// two of them part once their centres are more than 2 apart. Angles are in degrees.
Shape UnitBox(const Vec3& at = Vec3(0), const Vec3& euler = Vec3(0)) {
    return Shape::Box(at, Vec3(1), math::FromEuler(euler));
}

struct OverlapCase {
    std::string name;
    Shape a, b;
    bool overlap;
};

TEST(ShapeTest, OverlapTable) {
    // Turned by 45 degrees, the box reaches 1.414 along x and z, but its faces stay 1 from the
    // centre. A point at (1, 0, 1) is 1.414 out along a face normal, so it lies outside the box
    // yet within its bounds.
    const Shape yawed = UnitBox(Vec3(0), Vec3(0, 45, 0));
    // Touching counts as overlap. The corner sphere is 0.4 away on each axis but 0.693 in a
    // straight line, more than its radius of 0.6. The upright capsule is 0.707 from the box edge,
    // hence the radii 0.75 and 0.65. The yawed box's corner comes to 2.3 - 1.414 = 0.886 in one
    // row and 1.086 in the other, either side of the face at 1.
    const OverlapCase cases[] = {
        {"spheres apart", Shape::Sphere(Vec3(0), 1), Shape::Sphere(Vec3(2.1f, 0, 0), 1), false},
        {"spheres touching", Shape::Sphere(Vec3(0), 1), Shape::Sphere(Vec3(2, 0, 0), 1), true},
        {"sphere near a box face", Shape::Sphere(Vec3(1.4f, 0, 0), 0.5f), UnitBox(), true},
        {"sphere off a box corner", Shape::Sphere(Vec3(1.4f, 1.4f, 1.4f), 0.6f), UnitBox(), false},
        {"sphere inside the bounds of a yawed box only", Shape::Sphere(Vec3(1, 0, 1), 0.05f), yawed, false},
        {"sphere inside a yawed box", Shape::Sphere(Vec3(1.3f, 0, 0), 0.05f), yawed, true},
        {"boxes face to face", UnitBox(), UnitBox(Vec3(1.99f, 0, 0)), true},
        {"boxes apart", UnitBox(), UnitBox(Vec3(2.01f, 0, 0)), false},
        {"yawed box corner into a box", UnitBox(), UnitBox(Vec3(2.3f, 0, 0), Vec3(0, 45, 0)), true},
        {"yawed box corner short of a box", UnitBox(), UnitBox(Vec3(2.5f, 0, 0), Vec3(0, 45, 0)), false},
        // Every face axis overlaps; only an edge-edge axis separates these two.
        {"boxes parted by an edge axis", UnitBox(), UnitBox(Vec3(-0.3f, -2.6f, 2.6f), Vec3(30, 45, 30)),
         false},
        {"capsule crossing a box, ends outside", Shape::Capsule(Vec3(-3, 0.5f, 0), Vec3(3, 0.5f, 0), 0.1f),
         UnitBox(), true},
        {"capsule passing over a box", Shape::Capsule(Vec3(-3, 1.3f, 0), Vec3(3, 1.3f, 0), 0.25f), UnitBox(),
         false},
        {"capsule's side against a box edge",
         Shape::Capsule(Vec3(1.5f, -3, 1.5f), Vec3(1.5f, 3, 1.5f), 0.75f), UnitBox(), true},
        {"capsule near a box edge", Shape::Capsule(Vec3(1.5f, -3, 1.5f), Vec3(1.5f, 3, 1.5f), 0.65f),
         UnitBox(), false},
        {"capsules crossing", Shape::Capsule(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.2f),
         Shape::Capsule(Vec3(0, -2, 0.3f), Vec3(0, 2, 0.3f), 0.2f), true},
        {"capsules crossing apart", Shape::Capsule(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.2f),
         Shape::Capsule(Vec3(0, -2, 0.5f), Vec3(0, 2, 0.5f), 0.2f), false},
        {"capsules end to end", Shape::Capsule(Vec3(0, 0, 0), Vec3(0, 1, 0), 0.5f),
         Shape::Capsule(Vec3(0, 1.9f, 0), Vec3(0, 3, 0), 0.5f), true},
        {"sphere by a capsule's middle", Shape::Sphere(Vec3(0.9f, 0, 0), 0.5f),
         Shape::Capsule(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.5f), true},
        {"sphere beyond a capsule's end", Shape::Sphere(Vec3(0, 2.1f, 0), 0.5f),
         Shape::Capsule(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.5f), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shape::Overlap(c.a, c.b), c.overlap);
        // Swapping the arguments must not change the answer, whichever kind of shape comes first.
        EXPECT_EQ(Shape::Overlap(c.b, c.a), c.overlap);
        // The check runs one way only: shapes that overlap must have overlapping bounds, but
        // bounds may overlap while the shapes are apart.
        if (c.overlap) {
            EXPECT_TRUE(c.a.bounds().Overlaps(c.b.bounds()));
        }
    }
}

// The normal points from the other shape towards the capsule, the way the capsule has to move. The
// depth includes the gap, not just the penetration.
struct ContactCase {
    std::string name;
    Shape other;
    Vec3 normal;
    float depth;
};

// A capsule standing on end: core from y = 0.5 to 1.5, radius 0.5.
TEST(ShapeTest, CapsuleContactPushesOutToTheGap) {
    const Shape capsule = Shape::Capsule(Vec3(0, 0.5f, 0), Vec3(0, 1.5f, 0), 0.5f);
    const float gap = 0.01f;
    // The ground's top is at -0.4 + 0.5 = 0.1 and the capsule's foot at 0, so the depth is 0.1 +
    // 0.01 = 0.11. In the deep case the core is 0.5 behind the -z face, and the radius and the gap
    // come on top: 1.01. The head sphere is 1.0 from the core's end with radii adding up to 1.1,
    // again 0.11.
    const ContactCase cases[] = {
        {"ground 0.1 up into the feet", Shape::Box(Vec3(0, -0.4f, 0), Vec3(5, 0.5f, 5)), Vec3(0, 1, 0),
         0.11f},
        {"wall 0.2 into the side", Shape::Box(Vec3(0.8f, 1, 0), Vec3(0.5f, 3, 5)), Vec3(-1, 0, 0), 0.21f},
        {"core deep inside a box, nearest face is -z", Shape::Box(Vec3(0, 1, 1.5f), Vec3(3, 3, 2)),
         Vec3(0, 0, -1), 0.5f + 0.5f + gap},
        {"sphere at the head", Shape::Sphere(Vec3(0, 2.5f, 0), 0.6f), Vec3(0, -1, 0), 0.11f},
        {"pillar beside", Shape::Capsule(Vec3(-0.8f, -5, 0), Vec3(-0.8f, 5, 0), 0.4f), Vec3(1, 0, 0), 0.11f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Contact contact;
        ASSERT_TRUE(Shape::CapsuleContact(capsule, c.other, gap, contact));
        EXPECT_NEAR(contact.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(contact.normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(contact.normal.z, c.normal.z, 1e-3f);
        EXPECT_NEAR(contact.depth, c.depth, 1e-3f);
        // Pushed by the answer, it only just clears the shape.
        Shape moved = capsule;
        // Moving the centre carries the whole capsule along. The extra 0.001 keeps rounding from
        // deciding a case that would sit exactly on the limit.
        moved.center += contact.normal * (contact.depth + 1e-3f);
        EXPECT_FALSE(Shape::CapsuleContact(moved, c.other, gap, contact));
    }
    Contact none;
    // This box's top is at -0.1, so the clearance of 0.1 exceeds the gap of 0.01 and no contact is
    // reported.
    EXPECT_FALSE(Shape::CapsuleContact(capsule, Shape::Box(Vec3(0, -0.6f, 0), Vec3(5, 0.5f, 5)), gap, none));
}

}  // namespace
}  // namespace eng
