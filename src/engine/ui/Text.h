#pragma once
// A text label drawn in its rect. With `richText`, simple markup (<b>, <i>, <color=..>, <size=..> and
// their closing tags) is taken out before drawing; without it the text is drawn as written.
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/UiGraphic.h"

namespace eng {

class Text : public Behaviour<Text, UiGraphic> {
public:
    std::string text;
    float fontSize = 24.0f;  // canvas units
    Vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool richText = false;

    // The text as drawn.
    std::string displayText() const { return richText ? StripTags(text) : text; }
    static std::string StripTags(const std::string& marked);

    void AppendDraws(const UiSpace& space, std::vector<UiDraw>& out) const override;
    std::string_view TypeName() const override { return "Text"; }
};

}  // namespace eng
