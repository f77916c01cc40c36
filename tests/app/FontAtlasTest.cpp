/*
 * Checks how text becomes positioned glyph quads: line widths, alignment in a box, stacked lines
 * and UTF-8 decoding. The layout tests share one font, baked once for the suite, and are skipped
 * where it could not be loaded. Decoding is static and needs no font, so its test stands outside
 * the fixture and runs everywhere.
 */
#include <gtest/gtest.h>

#include "app/FontAtlas.h"

namespace app {
namespace {

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        font().Bake({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                    512, 512);
    }
    void SetUp() override {
        if (!font().ok()) GTEST_SKIP() << "no DejaVu font installed";
    }
    // A local static is built on first use and kept for the whole program, so every test reads the
    // atlas that the suite's setup baked.
    static FontAtlas& font() {
        static FontAtlas f;
        return f;
    }
    // The inked extent of a laid-out text.
    static std::pair<glm::vec2, glm::vec2> Extent(const std::vector<GlyphQuad>& quads) {
        // Starts inside out so that the first quad sets both corners. Without any quads the extent
        // stays inverted.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const GlyphQuad& q : quads) {
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        return {lo, hi};
    }
};

TEST_F(FontAtlasTest, AlignmentPlacesTheLineInTheBox) {
    const glm::vec2 box(300, 60);
    const std::u32string text = U"Hello";
    const float width = font().LineWidth(text, 0, text.size(), 24);
    ASSERT_GT(width, 30);
    struct Case {
        eng::TextAlign align;
        float left;  // where the pen starts
    } cases[] = {{eng::TextAlign::Left, 0},
                 {eng::TextAlign::Center, (300 - width) / 2},
                 {eng::TextAlign::Right, 300 - width}};
    for (const Case& c : cases) {
        const auto [lo, hi] = Extent(font().Layout(text, 24, c.align, box));
        // Ink rarely begins exactly at the pen, as glyphs have side bearings, hence the tolerance.
        EXPECT_NEAR(lo.x, c.left, 4.0f) << static_cast<int>(c.align);
        EXPECT_LE(hi.x, c.left + width + 1.0f);
    }
}

TEST_F(FontAtlasTest, TextIsCentredVerticallyAndLinesStackDown) {
    const auto [lo, hi] = Extent(font().Layout(U"Ag", 20, eng::TextAlign::Left, {200, 100}));
    EXPECT_NEAR((lo.y + hi.y) / 2, 50, 6.0f);
    const auto one = Extent(font().Layout(U"A", 20, eng::TextAlign::Left, {200, 100}));
    const auto two = Extent(font().Layout(U"A\nA", 20, eng::TextAlign::Left, {200, 100}));
    // The block stays centred as a whole: a second line pushes the first one up and goes below
    // where a single line would be.
    EXPECT_LT(two.first.y, one.first.y);
    EXPECT_GT(two.second.y, one.second.y);
    // The line break itself yields no quad.
    EXPECT_EQ(font().Layout(U"A\nA", 20, eng::TextAlign::Left, {200, 100}).size(), 2u);
}

TEST_F(FontAtlasTest, SizeScalesTheText) {
    EXPECT_NEAR(font().LineWidth(U"Money", 0, 5, 48), 2 * font().LineWidth(U"Money", 0, 5, 24), 0.01f);
}

TEST(FontAtlasUtf8, DecodesAndReplacesBrokenBytes) {
    // Sequences of two, three and four bytes come first, then broken ones. A lead byte without its
    // continuation becomes a single question mark and the byte after it is kept, as the bracket in
    // the last case shows. The literal with FF is split because the b would otherwise be read as
    // another hex digit.
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {{"abc", U"abc"},
                 {"\xC3\xA9t\xC3\xA9", U"\u00e9t\u00e9"},
                 {"\xE2\x82\xAC", U"\u20ac"},
                 {"\xF0\x9F\x98\x80", U"\U0001F600"},
                 {"a\xC3", U"a?"},
                 {"\xFF"
                  "b",
                  U"?b"},
                 {"\xC3(", U"?("}};
    for (const Case& c : cases) EXPECT_EQ(FontAtlas::DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace app
