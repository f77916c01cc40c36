#pragma once
// A bar showing `value` between `minValue` and `maxValue`: a background with a fill from the left.
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/UiGraphic.h"

namespace eng {

class Slider : public Behaviour<Slider, UiGraphic> {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 1.0f;
    Vec4 backgroundColor{0.1f, 0.1f, 0.1f, 0.6f};
    Vec4 fillColor{1, 1, 1, 1};
    std::string backgroundSprite;
    std::string fillSprite;

    // `value` clamped to the range.
    void SetValue(float v);
    // Where the value sits in the range, 0..1.
    float normalizedValue() const;

    void AppendDraws(const UiSpace& space, std::vector<UiDraw>& out) const override;
    std::string_view TypeName() const override { return "Slider"; }
};

}  // namespace eng
