/*
 * Writes small RGBA images with PngWriter and checks the outcome from outside the writer. The
 * round trip goes through a temporary file and back through stb_image, an independent decoder, so
 * a mistake in the encoder cannot cancel itself out on reading. The refusal test covers a buffer
 * that is too short and a path that cannot be opened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PngWriter.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace app {
namespace {

// What a viewer decodes from the file: RGBA rows top to bottom, empty when it cannot read it.
std::vector<std::uint8_t> Decode(const std::string& path, int& width, int& height) {
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return {};
    std::vector<std::uint8_t> out(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return out;
}

TEST(PngWriterTest, AViewerReadsBackExactlyThePixelsWritten) {
    // Flat runs, a gradient and noise: what repeats and what does not both come back unchanged.
    const int width = 67, height = 41;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Height 41 gives three bands: rows 0 to 12 are flat, rows 13 to 27 hold the gradient,
            // and rows 28 to 40 have noise in blue. Alpha falls from 255 to 189 along each row, so
            // a writer that dropped it would be noticed.
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            noise = noise * 1664525u + 1013904223u;
            const bool flat = y < height / 3;
            p[0] = flat ? 40 : static_cast<std::uint8_t>(x * 3);
            p[1] = flat ? 200 : static_cast<std::uint8_t>(y * 5);
            p[2] = y > 2 * height / 3 ? static_cast<std::uint8_t>(noise >> 24) : 90;
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    }
    const auto file =
        std::filesystem::temp_directory_path() / ("cp-png-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(PngWriter::Write(file.string(), width, height, rgba));
    int w = 0, h = 0;
    const std::vector<std::uint8_t> back = Decode(file.string(), w, h);
    std::filesystem::remove(file);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_TRUE(back == rgba);
}

TEST(PngWriterTest, RefusesTooFewPixelsAndAFolderItCannotWriteTo) {
    const std::vector<std::uint8_t> rgba(4 * 4 * 4, 128);
    const auto file =
        std::filesystem::temp_directory_path() / ("cp-png-short-" + std::to_string(::getpid()) + ".png");
    // A 5 by 4 image needs 80 bytes and the buffer has 64. The refusal must come before the file
    // is created.
    EXPECT_FALSE(PngWriter::Write(file.string(), 5, 4, rgba));
    EXPECT_FALSE(std::filesystem::exists(file));
    // Here the buffer fits, so only the folder can cause the failure.
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/shot.png", 4, 4, rgba));
}

}  // namespace
}  // namespace app
