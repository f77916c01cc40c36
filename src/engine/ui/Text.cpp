/*
 * StripTags scans the marked text once from the left, skipping each tag that TagLength recognises
 * and copying everything else byte by byte. AppendDraws emits a single text item with the
 * inherited opacity applied, or none when the text is empty.
 */
#include "engine/ui/Text.h"

#include <array>
#include <string_view>

namespace eng {

namespace {
// Length of the recognised tag starting at `s` (which begins with '<'), or 0.
std::size_t TagLength(std::string_view s) {
    static constexpr std::array<std::string_view, 6> plain{"<b>",  "</b>",     "<i>",
                                                           "</i>", "</color>", "</size>"};
    for (std::string_view tag : plain)
        if (s.starts_with(tag)) return tag.size();
    static constexpr std::array<std::string_view, 2> valued{"<color=", "<size="};
    for (std::string_view open : valued) {
        if (!s.starts_with(open)) continue;
        const std::size_t end = s.find('>', open.size());
        // A tag needs a closing bracket and a non-empty value: `<size=>` is not recognised and
        // stays in the text, while `<size=20>` has its bracket at index 8 and so a length of 9.
        if (end != std::string_view::npos && end > open.size()) return end + 1;
    }
    return 0;
}
}  // namespace

std::string Text::StripTags(const std::string& marked) {
    std::string out;
    out.reserve(marked.size());
    std::string_view rest(marked);
    while (!rest.empty()) {
        if (rest.front() == '<') {
            // A '<' that starts no recognised tag falls through and is kept, so "a < b" comes out
            // unchanged.
            if (const std::size_t n = TagLength(rest)) {
                rest.remove_prefix(n);
                continue;
            }
        }
        out.push_back(rest.front());
        rest.remove_prefix(1);
    }
    return out;
}

void Text::AppendDraws(const UiSpace& space, std::vector<UiDraw>& out) const {
    if (text.empty()) return;
    UiDraw d = space.MakeDraw(UiDraw::Kind::Text);
    d.color = color;
    d.color.a *= space.alpha;
    d.text = displayText();
    // Screen text follows the canvas scale and the element's own scale, so a punched label swells.
    d.fontSize = space.worldSpace ? fontSize : fontSize * space.PixelScale().y;
    d.align = align;
    Push(out, std::move(d));
}

}  // namespace eng
