/*
 * Paints the sprites and the font into one atlas, uploads it, and turns UI elements into triangles
 * that go out in a single draw call. PaintAtlasAhead may start the painting on a worker; Init then
 * collects that atlas, or paints one itself, and makes the GL objects. Each Draw has BuildVertices
 * pass the elements in order to AddImage or AddText, which place their corners through Mapping and
 * emit them with Quad. Init has to run first, since it fills the sprite table and font that those
 * two read.
 */
#include "app/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <future>
#include <mutex>

#include "app/Gl.h"
#include "app/ShaderProgram.h"
#include "app/Sprites.h"
#include "engine/core/Compat.h"
#include "engine/core/Debug.h"

namespace app {
namespace {
// Eight cells of 128 fit across. The size must stay a power of two, because MipChain halves it
// evenly down to 1.
constexpr int kAtlasSize = 1024;
constexpr int kCell = 128;

// Keeps a reference to the element, so it must not outlive it.
struct Mapping {
    const eng::UiDraw& d;
    bool world;
    // Element-local (x right, y down from the rect's top-left) to vertex position.
    glm::vec3 operator()(glm::vec2 local) const {
        if (!world && d.rotation != 0) {
            // Turned about the rect's centre; anticlockwise on a screen whose y runs down.
            const glm::vec2 half = (d.max - d.min) * 0.5f, p = local - half;
            const float a = glm::radians(d.rotation), c = std::cos(a), s = std::sin(a);
            // At 90 degrees c is 0 and s is 1, so a point right of the centre (1, 0) lands at (0,
            // -1), which is above it on the screen.
            const glm::vec2 turned(p.x * c + p.y * s, -p.x * s + p.y * c);
            return {d.min.x + half.x + turned.x, d.min.y + half.y + turned.y, 0};
        }
        if (!world) return {d.min.x + local.x, d.min.y + local.y, 0};
        // World y runs up while local y runs down, so local y is taken off the top edge, d.max.y.
        // The element's rotation field is not used here; turning comes from the transform.
        return glm::vec3(d.transform * glm::vec4(d.min.x + local.x, d.max.y - local.y, 0, 1));
    }
};

// Adds two triangles, six vertices. `size` is that of the whole element, not of this quad.
void Quad(std::vector<UiVertex>& out, const Mapping& map, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo,
          glm::vec2 uvHi, glm::vec2 size, glm::vec4 color, glm::vec3 fill) {
    const auto v = [&](float x, float y, float u, float w) {
        // Position within the whole element, so a fill runs on across the nine slices: x = 50 in a
        // 200 wide element gives 0.25 whichever slice it is in. A zero size gives 0 instead of a
        // division by zero.
        const glm::vec2 rect(size.x > 0 ? x / size.x : 0, size.y > 0 ? y / size.y : 0);
        return UiVertex{map({x, y}), {u, w}, rect, color, fill};
    };
    const UiVertex a = v(lo.x, lo.y, uvLo.x, uvLo.y), b = v(hi.x, lo.y, uvHi.x, uvLo.y);
    const UiVertex c = v(hi.x, hi.y, uvHi.x, uvHi.y), e = v(lo.x, hi.y, uvLo.x, uvHi.y);
    out.insert(out.end(), {a, b, c, a, c, e});
}

// Rich-text colour tags (<color=#rrggbb[aa]> or a few names, </color>); other tags are dropped.
void ParseRich(const std::string& text, glm::vec4 base, std::u32string& chars,
               std::vector<glm::vec4>& colors) {
    const std::u32string all = FontAtlas::DecodeUtf8(text);
    // The bottom entry is the base colour and is never popped; the top one colours the next
    // character.
    std::vector<glm::vec4> stack{base};
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == U'<') {
            const std::size_t close = all.find(U'>', i);
            std::string tag;
            // The length test turns down "<>", so tag[0] exists when it is read below.
            bool isTag = close != std::u32string::npos && close > i + 1;
            for (std::size_t k = i + 1; isTag && k < close; ++k) {
                if (all[k] > 127)
                    isTag = false;
                else
                    tag.push_back(static_cast<char>(all[k]));
            }
            // A tag must start with a letter or a slash. In "3 < 5 > 4" the text between the
            // brackets starts with a space, so it stays as written.
            isTag = isTag && (std::isalpha(static_cast<unsigned char>(tag[0])) || tag[0] == '/');
            if (isTag) {
                if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
                    glm::vec4 c = base;
                    static const std::pair<const char*, glm::vec4> named[] = {
                        {"red", {1, 0.2f, 0.2f, 1}},   {"green", {0.3f, 0.9f, 0.3f, 1}},
                        {"blue", {0.3f, 0.5f, 1, 1}},  {"yellow", {1, 0.9f, 0.2f, 1}},
                        {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},
                        {"orange", {1, 0.6f, 0.1f, 1}}};
                    if (!value.empty() && value[0] == '#' && (value.size() == 7 || value.size() == 9)) {
                        // With eight digits the last two are alpha: #ff800080 shifts down to
                        // ff8000 for the colour and leaves 80, which is 128 / 255 or about 0.5.
                        const unsigned long hex = std::strtoul(value.c_str() + 1, nullptr, 16);
                        const bool alpha = value.size() == 9;
                        const unsigned long rgb = alpha ? hex >> 8 : hex;
                        c = glm::vec4(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f,
                                      (rgb & 255) / 255.0f, alpha ? (hex & 255) / 255.0f : 1.0f);
                    } else {
                        for (const auto& [n, v] : named) {
                            if (value == n) c = v;
                        }
                    }
                    // Scaled by the element's own alpha, so coloured words fade with the rest: red
                    // in a half-transparent text gets 0.5.
                    c.a *= base.a;
                    // Pushed even when the value was not recognised, so that the matching closing
                    // tag removes this entry and not an outer one.
                    stack.push_back(c);
                } else if (tag == "/color" && stack.size() > 1) {
                    stack.pop_back();
                }
                // The loop's own increment then steps past the closing bracket.
                i = close;
                continue;
            }
        }
        // The two lists grow together; AddText relies on one colour per character.
        chars.push_back(all[i]);
        colors.push_back(stack.back());
    }
}
}  // namespace

UiRenderer::~UiRenderer() {
    // The ids are 0 until Init, so a renderer that was never set up makes no GL calls here.
    // Otherwise the GL context must still be current.
    if (texture_) glDeleteTextures(1, &texture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

namespace {
// The atlas being painted ahead of time, if PaintAtlasAhead was called.
std::mutex g_aheadMutex;
// Guarded by g_aheadMutex. It is valid from the start of the painting until Init takes the result,
// after which a new one may be started.
std::future<UiRenderer::Atlas> g_ahead;

// Each level halves the one before by averaging 2x2 texels, down to 1x1: the whole chain a trilinear
// sampler needs, made here because a software driver takes far longer to make it itself.
std::vector<std::vector<std::uint8_t>> MipChain(std::vector<std::uint8_t> base, int size) {
    std::vector<std::vector<std::uint8_t>> levels;
    levels.push_back(std::move(base));
    for (int from = size; from > 1; from /= 2) {
        const int to = from / 2;
        // Refers into `levels`, so it is fetched anew each round; the push_back below may move the
        // vectors.
        const std::vector<std::uint8_t>& src = levels.back();
        std::vector<std::uint8_t> dst(static_cast<std::size_t>(to) * to * 4);
        for (int y = 0; y < to; ++y)
            for (int x = 0; x < to; ++x)
                for (int c = 0; c < 4; ++c) {
                    const auto at = [&](int sx, int sy) {
                        return static_cast<int>(src[(static_cast<std::size_t>(sy) * from + sx) * 4 + c]);
                    };
                    const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                                    at(2 * x + 1, 2 * y + 1);
                    // Adding 2 rounds to the nearest value: texels 1, 1, 0, 0 sum to 2 and give 1,
                    // where plain division would give 0.
                    dst[(static_cast<std::size_t>(y) * to + x) * 4 + c] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
        levels.push_back(std::move(dst));
    }
    return levels;
}
}  // namespace

// Touches no GL and no renderer instance, which lets it run on a worker before a context exists.
UiRenderer::Atlas UiRenderer::PaintAtlas() {
    Atlas out;
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    const auto& names = Sprites::Names();
    const int perRow = kAtlasSize / kCell;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Cells fill row by row: sprite 9 goes to column 1 of row 1, pixel (128, 128).
        const int cx = static_cast<int>(i) % perRow * kCell, cy = static_cast<int>(i) / perRow * kCell;
        // The stride is a full atlas row, so the sprite's rows land under each other inside its
        // cell.
        Sprites::Draw(names[i], kCell, atlas.data() + (static_cast<std::size_t>(cy) * kAtlasSize + cx) * 4,
                      kAtlasSize * 4);
        const glm::vec2 lo(static_cast<float>(cx) / kAtlasSize, static_cast<float>(cy) / kAtlasSize);
        out.sprites[names[i]] = {lo, lo + glm::vec2(static_cast<float>(kCell) / kAtlasSize),
                                 Sprites::SliceBorder(names[i])};
    }
    // A plain rectangle samples the middle of the white sprite, away from any filtering seam.
    const SpriteRect white = out.sprites["white"];
    const glm::vec2 mid = (white.uvMin + white.uvMax) * 0.5f;
    // Both corners are the same point, so every pixel gets the same texel. AddImage also falls
    // back to this entry for unknown names.
    out.sprites[""] = {mid, mid, 0};

    // The font starts below the last sprite row, rounded up: 17 sprites need (17 + 7) / 8 = 3
    // rows, so it would start at 384.
    const int fontTop = (static_cast<int>(names.size()) + perRow - 1) / perRow * kCell;
    FontAtlas& font = out.font;
    if (font.Bake({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                  kAtlasSize, kAtlasSize - fontTop)) {
        const auto& bitmap = font.bitmap();
        for (int y = 0; y < font.size().y; ++y) {
            for (int x = 0; x < font.size().x; ++x) {
                std::uint8_t* px =
                    atlas.data() + (static_cast<std::size_t>(fontTop + y) * kAtlasSize + x) * 4;
                // The glyph's coverage goes into alpha over white, so the texel itself brings no
                // colour of its own.
                px[0] = px[1] = px[2] = 255;
                px[3] = bitmap[static_cast<std::size_t>(y) * font.size().x + x];
            }
        }
    }
    // Glyph coordinates run over the font's area only; these two carry them into the atlas. With
    // the font at 384 the origin is 0.375 and the scale 0.625, so a v of 0.5 becomes 0.6875.
    out.fontUvOrigin = {0, static_cast<float>(fontTop) / kAtlasSize};
    out.fontUvScale = {1, static_cast<float>(kAtlasSize - fontTop) / kAtlasSize};
    out.levels = MipChain(std::move(atlas), kAtlasSize);
    return out;
}

void UiRenderer::PaintAtlasAhead() {
    if (!eng::kWorkerThreads) return;  // Init paints it
    std::lock_guard<std::mutex> lock(g_aheadMutex);
    // The async policy starts a thread at once; the default one might put the work off until Init
    // asks for it. A second call while a result is waiting does nothing.
    if (!g_ahead.valid()) g_ahead = std::async(std::launch::async, PaintAtlas);
}

bool UiRenderer::Init(ShaderProgram* program) {
    // Kept as a plain pointer and not owned: the program must live as long as this renderer draws.
    program_ = program;
    Atlas atlas = [] {
        std::lock_guard<std::mutex> lock(g_aheadMutex);
        // Waits if the worker is still painting. Taking the result empties the future, so a later
        // Init paints its own atlas.
        return g_ahead.valid() ? g_ahead.get() : PaintAtlas();
    }();
    font_ = std::move(atlas.font);
    sprites_ = std::move(atlas.sprites);
    fontUvOrigin_ = atlas.fontUvOrigin;
    fontUvScale_ = atlas.fontUvScale;

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Level 0 is 1024 wide and level 10 is 1. The minifying filter set below uses mipmaps, so the
    // texture is complete only with the whole chain.
    for (std::size_t level = 0, size = kAtlasSize; level < atlas.levels.size(); ++level, size /= 2)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, static_cast<GLsizei>(size),
                     static_cast<GLsizei>(size), 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.levels[level].data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Bound before the attributes are set, because each one records the buffer bound at that
    // moment and takes its pointer as a byte offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiVertex);
    const auto attrib = [&](GLuint loc, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    // The locations 0 to 4 and their sizes must agree with the inputs of the vertex shader.
    attrib(0, 3, offsetof(UiVertex, position));
    attrib(1, 2, offsetof(UiVertex, uv));
    attrib(2, 2, offsetof(UiVertex, rect));
    attrib(3, 4, offsetof(UiVertex, color));
    attrib(4, 3, offsetof(UiVertex, fill));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::AddImage(std::vector<UiVertex>& out, const eng::UiDraw& d, bool worldSpace) const {
    auto it = sprites_.find(d.sprite);
    if (it == sprites_.end()) {
        // Warned once per name, since the same element may be drawn again every frame. The table
        // is mutable because this method is const.
        if (!warnedSprites_[d.sprite]) {
            warnedSprites_[d.sprite] = true;
            eng::Debug::LogWarning("Unknown UI sprite \"" + d.sprite + "\": drawn as a plain rectangle");
        }
        it = sprites_.find("");
    }
    const SpriteRect& s = it->second;
    const glm::vec2 size = glm::abs(d.max - d.min);
    const Mapping map{d, worldSpace};
    const float method = d.fill == eng::FillMethod::None ? 0.0f : static_cast<float>(d.fill);
    const glm::vec3 fill(method, std::clamp(d.fillAmount, 0.0f, 1.0f), static_cast<float>(d.fillOrigin));
    if (method > 0 && d.fillAmount <= 0) return;

    if (s.border <= 0) {
        Quad(out, map, {0, 0}, size, s.uvMin, s.uvMax, size, d.color, fill);
        return;
    }
    // Nine slices: the corners keep their shape however the rectangle is stretched.
    const float b = std::min(size.x, size.y) * 0.35f;
    // The border in atlas units: a cell is 0.125 wide, so a border of 0.25 takes 0.03125 from each
    // side.
    const glm::vec2 uvB = (s.uvMax - s.uvMin) * s.border;
    // A 200 x 100 element has b = 35 from its shorter side, which cuts x at 0, 35, 165, 200 and y
    // at 0, 35, 65, 100. As 0.35 is below a half, the cuts never cross.
    const float xs[4] = {0, b, size.x - b, size.x}, ys[4] = {0, b, size.y - b, size.y};
    const float us[4] = {s.uvMin.x, s.uvMin.x + uvB.x, s.uvMax.x - uvB.x, s.uvMax.x};
    const float vs[4] = {s.uvMin.y, s.uvMin.y + uvB.y, s.uvMax.y - uvB.y, s.uvMax.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(out, map, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                 size, d.color, fill);
        }
    }
}

void UiRenderer::AddText(std::vector<UiVertex>& out, const eng::UiDraw& d, bool worldSpace) const {
    if (d.text.empty() || !font_.ok()) return;
    std::u32string chars;
    std::vector<glm::vec4> colors;
    ParseRich(d.text, d.color, chars, colors);
    const glm::vec2 size = glm::abs(d.max - d.min);
    const Mapping map{d, worldSpace};
    // A line wider than its rect is drawn smaller until it fits: words never spill past a plate's edge.
    float widest = 0;
    for (std::size_t start = 0; start <= chars.size();) {
        // Without a further newline find gives npos, which min turns into the end of the text;
        // start then passes the size and the loop ends. "ab\ncd" gives the ranges 0 to 2 and 3 to
        // 5.
        const std::size_t end = std::min(chars.find(U'\n', start), chars.size());
        widest = std::max(widest, font_.LineWidth(chars, start, end, d.fontSize));
        start = end + 1;
    }
    // All lines shrink together by the widest: 300 wide in a rect of 200 at size 30 is laid out at
    // 20. Text is never enlarged.
    const float fontSize = widest > size.x && size.x > 0 ? d.fontSize * size.x / widest : d.fontSize;
    for (const GlyphQuad& g : font_.Layout(chars, fontSize, d.align, size)) {
        const glm::vec2 uvLo = fontUvOrigin_ + g.uvMin * fontUvScale_;
        const glm::vec2 uvHi = fontUvOrigin_ + g.uvMax * fontUvScale_;
        // The index leads back to the character and so to its colour. The zero fill means method
        // 0, the same value AddImage uses for no fill.
        Quad(out, map, g.min, g.max, uvLo, uvHi, size, colors[g.index], glm::vec3(0));
    }
}

std::vector<UiVertex> UiRenderer::BuildVertices(const std::vector<const eng::UiDraw*>& draws,
                                                bool worldSpace) const {
    std::vector<UiVertex> out;
    // A starting guess of one quad each; a sliced image takes up to 54 vertices and a text six per
    // glyph, so the vector may still grow.
    out.reserve(draws.size() * 6);
    for (const eng::UiDraw* element : draws) {
        const eng::UiDraw& d = *element;
        // Elements that are all but transparent cost no vertices. The others keep their order, so
        // later ones are drawn over earlier ones where depth does not decide.
        if (d.color.a <= 0.001f) continue;
        if (d.kind == eng::UiDraw::Kind::Image)
            AddImage(out, d, worldSpace);
        else
            AddText(out, d, worldSpace);
    }
    return out;
}

int UiRenderer::Draw(const std::vector<const eng::UiDraw*>& draws, bool worldSpace, const glm::mat4& matrix) {
    if (!program_ || draws.empty()) return 0;
    const std::vector<UiVertex> vertices = BuildVertices(draws, worldSpace);
    if (vertices.empty()) return 0;
    program_->Use();
    program_->Set("uMatrix", matrix);
    // Texture unit 0, the one made active below.
    program_->Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The buffer is filled anew on each call, so screen and world passes can share it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    return 1;
}

}  // namespace app
