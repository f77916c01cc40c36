/*
 * Checks the triangle lists that MeshGeometry::Build makes. A parameterised test runs once for
 * each row of a table of nine kinds and measures bounds, winding and normals from the vertices
 * alone. A second test pins the direction of the plane and the quad, for which the outward check
 * is switched off.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MeshGeometry.h"

namespace app {
namespace {

struct MeshCase {
    const char* name;
    // GoogleTest finds this friend through argument-dependent lookup and shows the name, not the
    // struct's raw bytes.
    friend void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }
    eng::MeshKind kind;
    glm::vec3 min, max;  // the documented bounds
    bool convex;         // every face points away from the centre
};

class MeshGeometryTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshGeometryTest, BoundsAndOutwardFaces) {
    const MeshCase& c = GetParam();
    const std::vector<MeshVertex> v = MeshGeometry::Build(c.kind);
    ASSERT_FALSE(v.empty());
    // Vertices come unindexed, three to a triangle, which the loop in steps of three below relies
    // on.
    ASSERT_EQ(v.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& p : v) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], c.min[i], 0.02f) << "axis " << i;
        EXPECT_NEAR(hi[i], c.max[i], 0.02f) << "axis " << i;
    }
    glm::vec3 centre(0);  // inside any convex shape
    for (const MeshVertex& p : v) centre += p.position / static_cast<float>(v.size());
    for (std::size_t i = 0; i < v.size(); i += 3) {
        const glm::vec3 a = v[i].position, b = v[i + 1].position, d = v[i + 2].position;
        // A triangle without area has a zero cross product, which normalises to NaN; comparisons
        // with NaN are false, so it fails the check below.
        const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
        // Flat shading: one normal per face, matching the winding.
        EXPECT_GT(glm::dot(n, v[i].normal), 0.999f) << "triangle " << i / 3;
        EXPECT_EQ(v[i].normal, v[i + 1].normal);
        // Faces around a torus's hole point towards the centre, and a flat shape's centre lies in
        // its own faces, where the dot product would be 0.
        if (c.convex) {
            EXPECT_GT(glm::dot(n, (a + b + d) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
        }
    }
}

// The lambda makes the row's name the end of the test's name, as in .../cube, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MeshGeometryTest,
    ::testing::Values(
        MeshCase{"cube", eng::MeshKind::Cube, glm::vec3(-0.5f), glm::vec3(0.5f), true},
        MeshCase{"sphere", eng::MeshKind::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), true},
        MeshCase{"capsule", eng::MeshKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        MeshCase{"cylinder", eng::MeshKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        MeshCase{"cone", eng::MeshKind::Cone, glm::vec3(-0.5f), glm::vec3(0.5f), true},
        MeshCase{"plane", eng::MeshKind::Plane, {-5, 0, -5}, {5, 0, 5}, false},
        MeshCase{"quad", eng::MeshKind::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
        MeshCase{"wedge", eng::MeshKind::Wedge, glm::vec3(-0.5f), glm::vec3(0.5f), true},
        MeshCase{"torus", eng::MeshKind::Torus, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshGeometryFacing, FlatShapesFaceTheirDocumentedWay) {
    for (const MeshVertex& v : MeshGeometry::Build(eng::MeshKind::Plane))
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    for (const MeshVertex& v : MeshGeometry::Build(eng::MeshKind::Quad))
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

}  // namespace
}  // namespace app
