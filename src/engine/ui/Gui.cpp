/*
 * Turns one text call into up to two draw items queued on the current world's GuiLayer: a box,
 * then a label inset by the padding and cut to fit. With no current world nothing is queued, and
 * the text is still returned.
 */
#include "engine/ui/Gui.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/GuiLayer.h"

namespace eng {

namespace {
constexpr float kPadding = 4.0f;
constexpr float kLineHeight = 1.25f;  // of the font size
constexpr float kAdvance = 0.6f;      // a character's width, of the font size (a generous estimate)
}  // namespace

std::string Gui::ClipToBox(const std::string& text, Vec2 boxSize, float fontSize) {
    if (fontSize <= 0) return {};
    // At font size 16 a line takes 20 pixels and a character 9.6, so a 100 by 50 box holds 2 lines
    // of 10 characters.
    const int maxLines = static_cast<int>(std::floor(boxSize.y / (fontSize * kLineHeight)));
    const auto maxChars =
        static_cast<std::size_t>(std::max(0.0f, std::floor(boxSize.x / (fontSize * kAdvance))));
    if (maxLines <= 0 || maxChars == 0) return {};
    std::string out;
    int lines = 0;
    std::size_t start = 0;
    // Using `<=` lets text that ends in a newline yield its last, empty line. After the final
    // segment `start` is size() + 1, which ends the loop.
    while (start <= text.size() && lines < maxLines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Only the start of a long line shows.
        const std::size_t length = std::min(end - start, maxChars);
        if (lines > 0) out.push_back('\n');
        out.append(text, start, length);
        ++lines;
        start = end + 1;
    }
    return out;
}

std::string Gui::TextArea(const Rect& pixels, const std::string& text) {
    World* world = World::CurrentOrNull();
    if (!world) return text;
    auto& layer = world->GetSystem<GuiLayer>();
    UiDraw box;
    box.min = pixels.min();
    box.max = pixels.max();
    box.color = Vec4(0, 0, 0, 0.55f);
    layer.Add(box);

    UiDraw label;
    label.kind = UiDraw::Kind::Text;
    label.min = pixels.min() + Vec2(kPadding);
    label.max = pixels.max() - Vec2(kPadding);
    label.color = Vec4(1, 1, 1, 1);
    label.fontSize = kFontSize;
    label.align = TextAlign::Left;
    label.text = ClipToBox(text, label.max - label.min, kFontSize);
    if (!label.text.empty()) layer.Add(std::move(label));
    return text;
}

}  // namespace eng
