/*
 * Draws two items over the same rect, the background first and then a fill cut to the value's
 * share of the range.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace eng {

void Slider::SetValue(float v) {
    // std::clamp needs its low bound first, so the limits are ordered here. A reversed range works
    // too: from 10 to 0, normalizedValue maps 8 to 0.2.
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return math::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::AppendDraws(const UiSpace& space, std::vector<UiDraw>& out) const {
    UiDraw back = space.MakeDraw(UiDraw::Kind::Image);
    back.color = backgroundColor;
    back.color.a *= space.alpha;
    back.sprite = backgroundSprite;
    Push(out, std::move(back));

    UiDraw fill = space.MakeDraw(UiDraw::Kind::Image);
    fill.color = fillColor;
    fill.color.a *= space.alpha;
    fill.sprite = fillSprite;
    fill.fill = FillMethod::Horizontal;
    fill.fillAmount = normalizedValue();
    Push(out, std::move(fill));
}

}  // namespace eng
