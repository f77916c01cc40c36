/*
 * Bakes one TrueType face into a single alpha bitmap with stb_truetype, then turns text into
 * textured quads that sample it. Bake has to succeed first: until then chars_ is empty, LineWidth
 * gives 0 and Layout gives no quads. Both of these scale baked pixels by fontSize / pixelHeight_,
 * so the one bitmap serves every font size. DecodeUtf8 produces the code points that Layout takes,
 * and Find maps each of them to its glyph record.
 */
#include "app/FontAtlas.h"

#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Debug.h"

namespace app {
namespace {
const stbtt_packedchar* Chars(const std::vector<unsigned char>& storage) {
    return reinterpret_cast<const stbtt_packedchar*>(storage.data());
}
}  // namespace

bool FontAtlas::Bake(const std::vector<std::string>& ttfFiles, int width, int height) {
    for (const std::string& file : ttfFiles) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        // stb keeps pointers into this buffer rather than copying it, so it has to outlive `info`
        // and the packing below.
        const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
        stbtt_fontinfo info;
        if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
            continue;

        // The largest size that packs: bigger bakes stay sharp on big labels.
        for (float px : {56.0f, 48.0f, 40.0f, 32.0f}) {
            // Each size starts on a blank bitmap, so glyphs from a failed attempt cannot remain.
            // No member is touched until packing succeeds, so a failed Bake leaves an earlier font
            // in place.
            std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(width) * height);
            // 95 glyphs from 32 cover 32..126 and 96 from 160 cover 160..255; the control codes
            // between get no glyph.
            std::vector<stbtt_packedchar> ascii(95), latin(96);
            stbtt_pack_range ranges[2] = {};
            ranges[0] = {px, 32, nullptr, 95, ascii.data(), 0, 0};
            ranges[1] = {px, 160, nullptr, 96, latin.data(), 0, 0};
            stbtt_pack_context pack;
            // Stride 0 means tightly packed rows; the 2 pixels of padding keep filtered sampling
            // from picking up a neighbouring glyph.
            if (!stbtt_PackBegin(&pack, bitmap.data(), width, height, 0, 2, nullptr)) continue;
            const bool packed = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges, 2) != 0;
            stbtt_PackEnd(&pack);
            if (!packed) continue;

            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
            // This scale makes ascent minus descent equal px, the same rule the packer applies to
            // a positive size, so line metrics and glyphs agree. Descent is normally negative,
            // below the baseline.
            const float scale = stbtt_ScaleForPixelHeight(&info, px);
            ascent_ = static_cast<float>(ascent) * scale;
            descent_ = static_cast<float>(descent) * scale;
            lineGap_ = static_cast<float>(gap) * scale;
            pixelHeight_ = px;
            bitmap_ = std::move(bitmap);
            width_ = width;
            height_ = height;
            chars_.resize(sizeof(stbtt_packedchar) * (ascii.size() + latin.size()));
            auto* dst = reinterpret_cast<stbtt_packedchar*>(chars_.data());
            std::copy(ascii.begin(), ascii.end(), dst);
            std::copy(latin.begin(), latin.end(), dst + ascii.size());
            // Offsets count glyph records, not bytes: code point 233 is in the second range, at 95
            // + (233 - 160) = 168.
            ranges_ = {{32, 95, 0}, {160, 96, ascii.size()}};
            return true;
        }
    }
    eng::Debug::LogWarning("No font could be baked: texts will not show");
    return false;
}

// A code point outside both ranges gets the '?' glyph. The test on '?' itself ends the recursion
// when no ranges are loaded, and the result is then null.
const void* FontAtlas::Find(char32_t c) const {
    for (const Range& r : ranges_) {
        if (static_cast<int>(c) >= r.first && static_cast<int>(c) < r.first + r.count) {
            return Chars(chars_) + r.offset + (static_cast<int>(c) - r.first);
        }
    }
    return c == U'?' ? nullptr : Find(U'?');
}

// Sums advances over the half-open range [from, to), without kerning; `to` must not exceed
// text.size(). Layout moves its pen by the same advances, so the measured and drawn widths match.
float FontAtlas::LineWidth(const std::u32string& text, std::size_t from, std::size_t to,
                           float fontSize) const {
    if (!ok()) return 0;
    float w = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (const auto* pc = static_cast<const stbtt_packedchar*>(Find(text[i]))) w += pc->xadvance;
    }
    return w * fontSize / pixelHeight_;
}

std::vector<GlyphQuad> FontAtlas::Layout(const std::u32string& text, float fontSize, eng::TextAlign align,
                                         glm::vec2 box) const {
    std::vector<GlyphQuad> quads;
    if (!ok() || fontSize <= 0) return quads;
    const float scale = fontSize / pixelHeight_;
    const float lineHeight = (ascent_ - descent_ + lineGap_) * scale;
    std::size_t lines = 1;
    for (char32_t c : text) lines += c == U'\n';
    const float blockHeight = (ascent_ - descent_) * scale + lineHeight * static_cast<float>(lines - 1);
    // y grows downwards. With ascent_ 32, descent_ -8, no gap and scale 0.5, a line is 20 high;
    // two lines make a block of 40, and in a box 100 high the first baseline is at 30 + 16 = 46.
    float baseline = (box.y - blockHeight) * 0.5f + ascent_ * scale;

    std::size_t start = 0;
    // `<=` gives a final '\n' its empty last line, matching the count above; start then becomes
    // size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        const float width = LineWidth(text, start, end, fontSize);
        float x = 0;
        if (align == eng::TextAlign::Center)
            x = (box.x - width) * 0.5f;
        else if (align == eng::TextAlign::Right)
            x = box.x - width;
        // stb lays out in baked pixels from the baseline; scale each quad about the pen position.
        float penX = 0, penY = 0;
        for (std::size_t i = start; i < end; ++i) {
            const auto* pc = static_cast<const stbtt_packedchar*>(Find(text[i]));
            if (!pc) continue;
            stbtt_aligned_quad q;
            int index = static_cast<int>(pc - Chars(chars_));
            // This also advances penX, so it has to run for blank glyphs too. The final 0 turns
            // off snapping to whole pixels, which would be wrong before scaling.
            stbtt_GetPackedQuad(Chars(chars_), width_, height_, index, &penX, &penY, &q, 0);
            // A space has an empty box: it moves the pen but adds no quad, so a quad's position in
            // the result can differ from its `index` in the text.
            if (q.x1 > q.x0 && q.y1 > q.y0) {
                quads.push_back({{x + q.x0 * scale, baseline + q.y0 * scale},
                                 {x + q.x1 * scale, baseline + q.y1 * scale},
                                 {q.s0, q.t0},
                                 {q.s1, q.t1},
                                 i});
            }
        }
        baseline += lineHeight;
        start = end + 1;
    }
    return quads;
}

std::u32string FontAtlas::DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text is not read past it; its lead byte becomes '?'
        // and decoding resumes at the next byte.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask drops the length bits. For C3 A9, extra is 1 and the mask 0x1F, leaving 3; then
        // (3 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (cb & 0x3F);
        }
        out.push_back(valid ? c : U'?');
        // After a bad continuation only the lead byte is skipped, so a valid character right
        // behind it is still decoded.
        i += valid ? extra + 1 : 1;
    }
    return out;
}

}  // namespace app
