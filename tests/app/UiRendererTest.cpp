/*
 * Renders small frames of UI elements and judges them by the colour of pixels read back from the
 * image. Most tests take a base frame from Frame, push elements built by Picture or Text onto it,
 * call Render, and probe the result with At in fractions of the picture, y running down. The atlas
 * test needs no frame: it reads the texel data that PaintAtlas returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GlTestSupport.h"
#include "app/UiRenderer.h"
#include "engine/math/Math.h"

namespace app::test {
namespace {

eng::UiDraw Picture(glm::vec2 min, glm::vec2 max, const std::string& sprite, glm::vec4 color = {1, 0, 0, 1}) {
    eng::UiDraw d;
    d.min = min;
    d.max = max;
    d.sprite = sprite;
    d.color = color;
    return d;
}

eng::UiDraw Text(glm::vec2 min, glm::vec2 max, const std::string& text, eng::TextAlign align) {
    eng::UiDraw d;
    d.kind = eng::UiDraw::Kind::Text;
    d.min = min;
    d.max = max;
    d.text = text;
    d.fontSize = 20;
    d.align = align;
    return d;
}

// An exact match, so a pixel that differs from the clear colour by a single step already counts as
// drawn. Red is looser and accepts a slightly blended red.
bool Background(glm::ivec3 c) {
    return c == glm::ivec3(0, 0, 51);
}
bool Red(glm::ivec3 c) {
    return c.r > 150 && c.g < 80 && c.b < 80;
}

using UiRendererTest = GlTest;

struct RadialCase {
    const char* name;
    // GoogleTest finds this through the argument's type and prints the case by its name instead of
    // dumping the bytes of the struct.
    friend void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.name; }
    std::string sprite;
    float radius;  // of the probes, as a fraction of the half-size
};

class RadialFillTest : public GlTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFillTest, AQuarterFillCoversTheTopRightQuarter) {
    eng::RenderFrame f = Frame();
    eng::UiDraw ring = Picture({0, 0}, {96, 96}, GetParam().sprite);
    ring.fill = eng::FillMethod::Radial360;
    ring.fillAmount = 0.25f;
    f.ui.push_back(ring);
    const Image img = Render(f);
    // Each probe lies on a diagonal, in the middle of its quarter and away from the edges of the
    // fill. The factor 0.7071 splits the distance over x and y: for radius 0.78, d is about 0.276,
    // so the top right probe is at (0.776, 0.224), on the band of the ring and not in its hollow.
    const float d = 0.5f * GetParam().radius * 0.7071f;
    EXPECT_TRUE(Red(img.At(0.5f + d, 0.5f - d)));
    EXPECT_TRUE(Background(img.At(0.5f + d, 0.5f + d)));
    EXPECT_TRUE(Background(img.At(0.5f - d, 0.5f + d)));
    EXPECT_TRUE(Background(img.At(0.5f - d, 0.5f - d)));
}

INSTANTIATE_TEST_SUITE_P(Sprites, RadialFillTest,
                         ::testing::Values(RadialCase{"ring", "ring", 0.78f}, RadialCase{"plain", "", 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiAtlasTest, EveryMipLevelAveragesTheOneAboveDownToOneTexel) {
    const UiRenderer::Atlas atlas = UiRenderer::PaintAtlas();
    ASSERT_EQ(atlas.levels.size(), 11u);  // 1024 down to 1
    for (std::size_t level = 1; level < atlas.levels.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::size_t size = 1024u >> level, above = size * 2;
        ASSERT_EQ(atlas.levels[level].size(), size * size * 4);
        const auto& up = atlas.levels[level - 1];
        // Three samples stand for the level: the first texel, one inside and the last. At size 512
        // the middle one is column 170 of row 256; at size 1 all three are texel 0.
        for (std::size_t texel : {std::size_t{0}, size * size / 2 + size / 3, size * size - 1}) {
            const std::size_t x = texel % size, y = texel / size;
            for (std::size_t c = 0; c < 4; ++c) {
                const auto at = [&](std::size_t ux, std::size_t uy) {
                    return int{up[(uy * above + ux) * 4 + c]};
                };
                // Adding 2 before the integer division rounds to the nearest value: four texels
                // summing to 7 give 9 / 4 = 2, where plain division would give 1.
                const int mean = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                                  at(2 * x + 1, 2 * y + 1) + 2) /
                                 4;
                EXPECT_EQ(int{atlas.levels[level][texel * 4 + c]}, mean) << "texel " << texel;
            }
        }
    }
    EXPECT_TRUE(atlas.font.ok());
    EXPECT_TRUE(atlas.sprites.count("ring"));
}

TEST_F(UiRendererTest, LinearFillsStartAtTheirOrigin) {
    struct Case {
        eng::FillMethod method;
        int origin;
        // Origin 0 is the left edge for horizontal fills and the bottom edge for vertical ones;
        // origin 1 is the opposite edge. With half the bar filled the boundary is at 0.5, well
        // clear of probes at 0.2 and 0.8.
        glm::vec2 filled, empty;  // probe points
    } cases[] = {{eng::FillMethod::Horizontal, 0, {0.2f, 0.5f}, {0.8f, 0.5f}},
                 {eng::FillMethod::Horizontal, 1, {0.8f, 0.5f}, {0.2f, 0.5f}},
                 {eng::FillMethod::Vertical, 0, {0.5f, 0.8f}, {0.5f, 0.2f}},
                 {eng::FillMethod::Vertical, 1, {0.5f, 0.2f}, {0.5f, 0.8f}}};
    for (const Case& c : cases) {
        eng::RenderFrame f = Frame();
        eng::UiDraw bar = Picture({0, 0}, {96, 96}, "");
        bar.fill = c.method;
        bar.fillOrigin = c.origin;
        bar.fillAmount = 0.5f;
        f.ui.push_back(bar);
        const Image img = Render(f);
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
        EXPECT_TRUE(Red(img.At(c.filled.x, c.filled.y)));
        EXPECT_TRUE(Background(img.At(c.empty.x, c.empty.y)));
    }
}

TEST_F(UiRendererTest, UiCoordinatesStretchOverTheViewportFromTheTopLeft) {
    eng::RenderFrame f = Frame();
    f.uiSize = {540, 960};
    f.ui.push_back(Picture({0, 0}, {270, 480}, ""));
    // The picture's proportions differ from those of the UI on purpose, since 60 / 540 and 100 /
    // 960 are different scales. The rect of 270 by 480 must still cover exactly the left and upper
    // halves, 30 by 50 pixels.
    const Image img = Render(f, 60, 100);
    EXPECT_TRUE(Red(img.At(0.25f, 0.25f)));
    EXPECT_TRUE(Background(img.At(0.75f, 0.25f)));
    EXPECT_TRUE(Background(img.At(0.25f, 0.75f)));
}

TEST_F(UiRendererTest, LaterElementsDrawOverEarlierOnes) {
    eng::RenderFrame f = Frame();
    f.ui.push_back(Picture({0, 0}, {96, 96}, "", {0, 1, 0, 1}));
    f.ui.push_back(Picture({0, 0}, {48, 96}, ""));
    const Image img = Render(f);
    EXPECT_TRUE(Red(img.At(0.25f, 0.5f)));
    EXPECT_EQ(img.At(0.75f, 0.5f), glm::ivec3(0, 255, 0));
}

// Text that fits is drawn at its size; a line too wide for its rect is drawn smaller, within it.
TEST_F(UiRendererTest, TextInksItsRectAndNothingElse) {
    for (const char* words : {"Yes 42", "CONTRABAND EXCHANGE"}) {
        SCOPED_TRACE(words);
        eng::RenderFrame f = Frame();
        f.ui.push_back(Text({8, 30}, {88, 66}, words, eng::TextAlign::Center));
        const Image img = Render(f);
        int inside = 0, outside = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                // The half pixel offset samples pixel centres. The rect test below compares pixel
                // indices with the rect's UI units, so it relies on one unit being one pixel in
                // this frame.
                const bool ink = !Background(img.At((x + 0.5f) / img.width, (y + 0.5f) / img.height));
                const bool inRect = x >= 8 && x < 88 && y >= 30 && y < 66;
                (inRect ? inside : outside) += ink;
            }
        }
        EXPECT_GT(inside, 30);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(UiRendererTest, RichTextColourTagsTintTheirRunAndAreNotDrawn) {
    eng::RenderFrame plain = Frame(), tagged = Frame();
    plain.ui.push_back(Text({0, 30}, {96, 66}, "FPS 60", eng::TextAlign::Left));
    tagged.ui.push_back(Text({0, 30}, {96, 66}, "FPS <color=#00ff00>60</color>", eng::TextAlign::Left));
    const Image a = Render(plain), b = Render(tagged);
    int greenInk = 0, differing = 0;
    for (int y = 30; y < 66; ++y) {
        for (int x = 0; x < 96; ++x) {
            const glm::ivec3 pa = a.At((x + 0.5f) / 96, (y + 0.5f) / 96),
                             pb = b.At((x + 0.5f) / 96, (y + 0.5f) / 96);
            greenInk += pb.g > 150 && pb.r < 100;
            // Pixels may differ between the two pictures only where the tagged one is greener than
            // red. If the tags were drawn or took up width, the untagged letters would change too
            // and be counted here.
            differing += pa != pb && !(pb.g > pb.r);
        }
    }
    EXPECT_GT(greenInk, 10);
    EXPECT_EQ(differing, 0) << "same layout: only the tagged run changes colour";
}

TEST_F(UiRendererTest, WorldSpaceUiIsHiddenBehindNearerGeometry) {
    const auto centre = [&](float wallZ) {
        eng::RenderFrame f = Frame();
        eng::UiDraw panel = Picture({-50, -50}, {50, 50}, "");
        panel.worldSpace = true;
        // The scale of 0.01 turns the panel's 100 units into one world unit, centred at z = 5. The
        // quaternion takes w first, so (1, 0, 0, 0) is no rotation.
        panel.transform = eng::math::Compose({0, 0, 5}, glm::quat(1, 0, 0, 0), glm::vec3(0.01f));
        f.worldUi.push_back(panel);
        eng::MeshDraw wall;
        wall.mesh = eng::MeshKind::Cube;
        // The wall is larger than the panel and blue, so the centre pixel tells which of the two
        // won. Smaller z is nearer the camera: a wall at 8 is behind the panel, one at 3 covers
        // it.
        wall.model = eng::math::Compose({0, 0, wallZ}, glm::quat(1, 0, 0, 0), {3, 3, 0.2f});
        wall.material.color = {0, 0, 1, 1};
        f.meshes.push_back(wall);
        return Render(f).At(0.5f, 0.5f);
    };
    EXPECT_TRUE(Red(centre(8))) << "panel in front of the wall";
    EXPECT_FALSE(Red(centre(3))) << "wall in front of the panel";
}

}  // namespace
}  // namespace app::test
