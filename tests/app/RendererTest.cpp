#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "app/Renderer.h"
#include "engine/math/Math.h"

namespace app::test {
namespace {

eng::MeshDraw Mesh(eng::MeshKind kind, glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
    eng::MeshDraw d;
    d.mesh = kind;
    d.model = eng::math::Compose(at, glm::quat(1, 0, 0, 0), scale);
    d.material.color = color;
    return d;
}

bool IsRed(glm::ivec3 c) {
    return c.r > 150 && c.g < 80 && c.b < 80;
}

// Where the red pixels are, as fractions of the image (-1 when there are none).
glm::vec2 RedCentroid(const Image& img) {
    glm::vec2 sum(0);
    int n = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
            const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height);
            if (IsRed(img.At(fx, fy))) {
                sum += glm::vec2(fx, fy);
                ++n;
            }
        }
    }
    return n ? sum / static_cast<float>(n) : glm::vec2(-1);
}

using RendererTest = GlTest;

TEST_F(RendererTest, RedCubeAheadShowsRedAndLitAtTheCentre) {
    eng::RenderFrame f = Frame();
    f.meshes.push_back(Mesh(eng::MeshKind::Cube, {0, 0, 5}, glm::vec3(1), {1, 0, 0, 1}));
    const Image img = Render(f);
    const glm::ivec3 c = img.At(0.5f, 0.5f);
    EXPECT_TRUE(IsRed(c)) << c.r << "," << c.g << "," << c.b;
    // The face toward the camera is lit by a light shining along the view; a wrongly wound mesh would show
    // the unlit far face from the inside instead.
    EXPECT_GT(c.r, 230);
    EXPECT_EQ(img.At(0.05f, 0.05f), glm::ivec3(0, 0, 51));
}

struct PlacementCase {
    const char* name;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
    glm::vec3 position;
    glm::vec2 expected;  // where the cube's centre lands, as fractions of the image, y down
};

class PlacementTest : public GlTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ObjectsLandWhereTheLeftHandedCameraSeesThem) {
    eng::RenderFrame f = Frame();
    f.meshes.push_back(Mesh(eng::MeshKind::Cube, GetParam().position, glm::vec3(0.6f), {1, 0, 0, 1}));
    const glm::vec2 at = RedCentroid(Render(f));
    EXPECT_NEAR(at.x, GetParam().expected.x, 0.08f);
    EXPECT_NEAR(at.y, GetParam().expected.y, 0.08f);
}

// At 5 units with a 40 degree field of view the half-height is 5 tan 20 = 1.82 units.
INSTANTIATE_TEST_SUITE_P(
    Camera, PlacementTest,
    ::testing::Values(PlacementCase{"ahead", {0, 0, 5}, {0.5f, 0.5f}},
                      PlacementCase{"right", {1.2f, 0, 5}, {0.5f + 0.5f * 1.2f / 1.82f, 0.5f}},
                      PlacementCase{"left", {-1.2f, 0, 5}, {0.5f - 0.5f * 1.2f / 1.82f, 0.5f}},
                      PlacementCase{"up", {0, 1.2f, 5}, {0.5f, 0.5f - 0.5f * 1.2f / 1.82f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, CameraRotationTurnsTheViewAboutY) {
    // Yaw +90 turns the camera's +z toward +x, so a cube on +x is straight ahead.
    eng::RenderFrame f = Frame();
    f.camera.rotation = eng::math::FromEuler({0, 90, 0});
    f.lightDirection = {1, 0, 0};
    f.meshes.push_back(Mesh(eng::MeshKind::Cube, {5, 0, 0}, glm::vec3(1), {1, 0, 0, 1}));
    const glm::ivec3 c = Render(f).At(0.5f, 0.5f);
    EXPECT_TRUE(IsRed(c)) << c.r << "," << c.g << "," << c.b;
}

// A camera above the origin looking down with +z up the image and +x to the right.
eng::RenderFrame TopDown() {
    eng::RenderFrame f = GlTest::Frame();
    f.camera.position = {0, 10, 0};
    f.camera.rotation = eng::math::LookRotation({0, -1, 0}, {0, 0, 1});
    f.lightDirection = {0, -1, 0};
    return f;
}

struct ScanCase {
    const char* name;
    friend void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }
    float origin;
    bool nearHalfScanned;  // the half with world z below the origin (the bottom of the image)
};

class XrayTest : public GlTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(XrayTest, FragmentsBelowTheOriginAreScannedTheRestPlain) {
    eng::RenderFrame f = TopDown();
    eng::MeshDraw plane = Mesh(eng::MeshKind::Plane, {0, 0, 0}, glm::vec3(1), {1, 0, 0, 1});
    plane.material.origin = GetParam().origin;
    f.meshes.push_back(plane);
    const Image img = Render(f);
    EXPECT_TRUE(IsRed(img.At(0.5f, 0.25f))) << "far side (z above the origin) stays plain";
    const glm::ivec3 near = img.At(0.5f, 0.75f);
    if (GetParam().nearHalfScanned) {
        EXPECT_FALSE(IsRed(near));
        EXPECT_GT(near.g, near.r) << "the scan look is cyan";
        EXPECT_GT(near.b, near.r);
    } else {
        EXPECT_TRUE(IsRed(near));
    }
}

INSTANTIATE_TEST_SUITE_P(Origins, XrayTest,
                         ::testing::Values(ScanCase{"splitAtZero", 0.0f, true},
                                           ScanCase{"plainAt5000", 5000.0f, false},
                                           ScanCase{"planeBeyondEverything", -100.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, XrayedShellShowsTheCargoInside) {
    eng::RenderFrame f = TopDown();
    eng::MeshDraw shell = Mesh(eng::MeshKind::Cube, {0, 0, 0}, {6, 2, 6}, {1, 0, 0, 1});
    shell.material.origin = 5.0f;  // the whole shell lies below: all scanned
    f.meshes.push_back(shell);
    f.meshes.push_back(Mesh(eng::MeshKind::Cube, {0, 0, 0}, glm::vec3(1), {0, 1, 0, 1}));
    const glm::ivec3 c = Render(f).At(0.5f, 0.5f);
    EXPECT_GT(c.g, 150) << "the green cargo shows through";
    EXPECT_LT(c.r, 120);
}

TEST_F(RendererTest, RingMeshFillsClockwiseFromForward) {
    // Seen from above, forward (+z) is the top of the image and the fill runs toward +x first.
    eng::RenderFrame f = TopDown();
    eng::MeshDraw ring = Mesh(eng::MeshKind::Torus, {0, 0, 0}, glm::vec3(6), {1, 0, 0, 1});
    ring.material.fillAmount = 0.25f;
    f.meshes.push_back(ring);
    const Image img = Render(f);
    // 45 degrees into each quarter at the ring's middle radius (0.4 of 6 units = 2.4; half-height 3.64
    // units).
    const float r = 0.5f * 2.4f / 3.64f * 0.7071f;
    EXPECT_TRUE(IsRed(img.At(0.5f + r, 0.5f - r))) << "top-right quarter filled";
    EXPECT_FALSE(IsRed(img.At(0.5f + r, 0.5f + r)));
    EXPECT_FALSE(IsRed(img.At(0.5f - r, 0.5f + r)));
    EXPECT_FALSE(IsRed(img.At(0.5f - r, 0.5f - r)));
}

TEST_F(RendererTest, TransparentMeshBlendsOverTheOpaqueOneBehind) {
    eng::RenderFrame f = Frame();
    eng::MeshDraw glass = Mesh(eng::MeshKind::Cube, {0, 0, 3}, glm::vec3(1), {1, 0, 0, 1});
    glass.material.transparency = 0.5f;
    // Listed first: the renderer must still draw it after the opaque cube.
    f.meshes.push_back(glass);
    f.meshes.push_back(Mesh(eng::MeshKind::Cube, {0, 0, 6}, glm::vec3(2), {0, 0, 1, 1}));
    const glm::ivec3 c = Render(f).At(0.5f, 0.5f);
    EXPECT_GT(c.r, 70);
    EXPECT_GT(c.b, 70);
}

TEST_F(RendererTest, MaterialDarkeningAndGlowChangeTheColour) {
    const auto centreRed = [&](float blacked, float emission) {
        eng::RenderFrame f = Frame();
        eng::MeshDraw d = Mesh(eng::MeshKind::Cube, {0, 0, 5}, glm::vec3(1), {0.4f, 0, 0, 1});
        d.material.blacked = blacked;
        d.material.emission = emission;
        f.meshes.push_back(d);
        return Render(f).At(0.5f, 0.5f).r;
    };
    const int plain = centreRed(0, 0);
    EXPECT_LT(centreRed(0.8f, 0), plain * 0.4f);
    EXPECT_GT(centreRed(0, 20), plain + 40);
}

TEST_F(RendererTest, BlobShadowDarkensTheGroundBelow) {
    // A quad standing on edge (x-y plane, off to the side of the eye) is a sliver from above, but its disc is
    // not.
    const auto groundUnder = [&](bool shadow) {
        eng::RenderFrame f = TopDown();
        f.meshes.push_back(Mesh(eng::MeshKind::Plane, {0, 0, 0}, glm::vec3(1), {1, 1, 1, 1}));
        eng::MeshDraw caster = Mesh(eng::MeshKind::Quad, {0, 1, 1}, {2, 2, 1}, {1, 1, 1, 1});
        caster.blobShadow = shadow;
        f.meshes.push_back(caster);
        return Render(f);
    };
    const Image plain = groundUnder(false), shadowed = groundUnder(true);
    // Just beside the quad's line (z = 1 is 0.5 - 1 / 7.28 up the image).
    const float x = 0.5f, y = 0.5f - 1.0f / 7.28f + 0.05f;
    EXPECT_LT(shadowed.At(x, y).g, plain.At(x, y).g - 40);
    EXPECT_EQ(shadowed.At(0.05f, 0.95f), plain.At(0.05f, 0.95f)) << "the ground away from it is untouched";
}

// A renderer compiles its line and particle programs only when a frame first needs them (or at FinishInit):
// a fresh one whose first frame had neither still draws them later.
TEST_F(RendererTest, LinesAndParticlesDrawAfterAFirstFrameWithoutThem) {
    struct Case {
        const char* name;
        bool finishFirst;
        bool line;
    };
    for (const Case c : {Case{"line", false, true}, Case{"particle", false, false},
                         Case{"particle after FinishInit", true, false}}) {
        Renderer renderer;
        ASSERT_TRUE(renderer.Init(false));
        RenderTarget target(96, 96, 1);
        target.Bind();
        renderer.Draw(Frame(), target.size());
        if (c.finishFirst) {
            EXPECT_TRUE(renderer.FinishInit());
        }
        eng::RenderFrame f = Frame();
        if (c.line) {
            f.lines.push_back({{-1, 0, 3}, {1, 0, 3}, {1, 0, 0, 1}, 0.4f});
        } else {
            f.particles.push_back({{0, 0, 3}, 0.8f, {1, 0, 0, 1}});
        }
        renderer.Draw(f, target.size());
        const Image img{96, 96, target.ReadPixels()};
        EXPECT_TRUE(IsRed(img.At(0.5f, 0.5f))) << c.name;
        EXPECT_FALSE(IsRed(img.At(0.5f, 0.1f))) << c.name;
    }
}

TEST_F(RendererTest, FiveHundredObjectsTakeFewDrawCalls) {
    eng::RenderFrame f = TopDown();
    f.camera.position = {0, 40, 0};
    for (int i = 0; i < 500; ++i) {
        const auto kind = static_cast<eng::MeshKind>(i % static_cast<int>(eng::MeshKind::Count));
        eng::MeshDraw d =
            Mesh(kind, {static_cast<float>(i % 25) - 12.0f, 0, static_cast<float>(i / 25) - 10.0f},
                 glm::vec3(0.5f), {0.5f, 0.7f, 0.9f, 1});
        if (i % 20 == 0) d.material.transparency = 0.5f;
        if (i % 7 == 0) d.material.origin = 0.0f;
        d.blobShadow = i % 2 == 0;
        f.meshes.push_back(d);
    }
    Render(f);
    EXPECT_GT(gl().lastDrawCalls(), 0);
    EXPECT_LT(gl().lastDrawCalls(), 100);
}

}  // namespace
}  // namespace app::test
