#pragma once
// A bitmap font baked from a TrueType file at start-up (ASCII and Latin-1), and the layout of text in a box.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace app {

struct GlyphQuad {
    glm::vec2 min, max;      // box units, origin at the box's top-left, y down
    glm::vec2 uvMin, uvMax;  // 0..1 across the font bitmap
    std::size_t index;       // which code point of the laid-out text
};

class FontAtlas {
public:
    // Tries each file in turn; false when none can be read or packed.
    bool Bake(const std::vector<std::string>& ttfFiles, int width, int height);
    bool ok() const { return !chars_.empty(); }

    // One alpha byte per pixel, rows top to bottom.
    const std::vector<std::uint8_t>& bitmap() const { return bitmap_; }
    glm::ivec2 size() const { return {width_, height_}; }
    float bakedPixelHeight() const { return pixelHeight_; }

    // Lines split at '\n', each aligned in the box; the block is centred vertically.
    std::vector<GlyphQuad> Layout(const std::u32string& text, float fontSize, eng::TextAlign align,
                                  glm::vec2 box) const;
    float LineWidth(const std::u32string& text, std::size_t from, std::size_t to, float fontSize) const;

    static std::u32string DecodeUtf8(const std::string& text);

private:
    struct Range {
        int first, count;
        std::size_t offset;  // into chars_
    };
    const void* Find(char32_t c) const;

    std::vector<std::uint8_t> bitmap_;
    int width_ = 0, height_ = 0;
    float pixelHeight_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // baked pixels
    std::vector<Range> ranges_;
    std::vector<unsigned char> chars_;  // stbtt_packedchar storage, kept opaque to the header
};

}  // namespace app
