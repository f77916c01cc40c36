#pragma once
// Immediate-mode drawing for OnGui: each call draws for this frame only.
#include <string>

#include "engine/ui/Rect.h"

namespace eng {

class Gui {
public:
    static constexpr float kFontSize = 16.0f;  // pixels

    // A translucent box at `pixels` (top-left origin) showing as much of `text` as fits, lines cut at the
    // box's edges. Returns the text: nothing edits it here.
    static std::string TextArea(const Rect& pixels, const std::string& text);
    // The part of `text` a box of this size shows.
    static std::string ClipToBox(const std::string& text, Vec2 boxSize, float fontSize);
};

}  // namespace eng
