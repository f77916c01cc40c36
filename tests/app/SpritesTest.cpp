/*
 * Checks the RGBA pixels that Sprites::Draw paints into a buffer the test owns. The Draw helper
 * prepares that buffer and Alpha reads back single points given as fractions of the size, while
 * the unknown-name test calls the drawing code directly to see it fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Sprites.h"

namespace app {
namespace {

constexpr int kSize = 64;

std::vector<std::uint8_t> Draw(const std::string& name) {
    std::vector<std::uint8_t> px(kSize * kSize * 4, 7);
    EXPECT_TRUE(Sprites::Draw(name, kSize, px.data(), kSize * 4)) << name;
    return px;
}
// Fractions must stay below 1, and y counts rows from the start of the buffer: (0.5, 0.11) is
// column 32, row 7, so byte (7 * 64 + 32) * 4 + 3 = 1923.
int Alpha(const std::vector<std::uint8_t>& px, float fx, float fy) {
    return px[(static_cast<int>(fy * kSize) * kSize + static_cast<int>(fx * kSize)) * 4 + 3];
}

TEST(SpritesTest, EveryNamedSpriteHasAShapeWithClearSurroundings) {
    const std::vector<std::string> required = {
        "circle", "ring",  "rounded", "arrow", "joystick_base", "joystick_knob", "coin",    "box", "cash",
        "check",  "cross", "star",    "gear",  "speaker",       "speaker_off",   "vibrate", "lock"};
    for (const std::string& name : required) {
        const auto px = Draw(name);
        int solid = 0, clear = 0;
        for (std::size_t i = 3; i < px.size(); i += 4) {
            solid += px[i] > 200;
            clear += px[i] < 10;
        }
        EXPECT_GT(solid, kSize * kSize / 20) << name;
        EXPECT_GT(clear, kSize * 2) << name;
        EXPECT_LT(Alpha(px, 0.01f, 0.01f), 10) << name << ": corners stay clear for filtering";
    }
}

TEST(SpritesTest, ShapesSitWhereTheirNamesSay) {
    const auto circle = Draw("circle"), ring = Draw("ring"), arrow = Draw("arrow");
    EXPECT_EQ(Alpha(circle, 0.5f, 0.5f), 255);
    EXPECT_EQ(Alpha(ring, 0.5f, 0.5f), 0) << "a ring is hollow";
    EXPECT_EQ(Alpha(ring, 0.5f, 0.5f - 0.39f), 255);
    EXPECT_EQ(Alpha(arrow, 0.5f, 0.1f), 255) << "the arrow points up";
    EXPECT_EQ(Alpha(arrow, 0.1f, 0.8f), 0);
}

TEST(SpritesTest, UnknownNamesDrawNothing) {
    std::vector<std::uint8_t> px(16 * 16 * 4, 7);
    EXPECT_FALSE(Sprites::Draw("no_such_sprite", 16, px.data(), 64));
    // The buffer was filled with 7, so a 7 here means the first byte was not overwritten.
    EXPECT_EQ(px[0], 7);
}

}  // namespace
}  // namespace app
