#pragma once
// A coloured rectangle, optionally showing a built-in sprite and partly filled (bars, rings).
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/UiGraphic.h"

namespace eng {

class Image : public Behaviour<Image, UiGraphic> {
public:
    Vec4 color{1, 1, 1, 1};
    std::string sprite;  // a built-in sprite name; empty draws a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;     // 0..1
    int fillOrigin = 0;          // radial: 0 top, clockwise; horizontal: 0 left; vertical: 0 bottom
    bool raycastTarget = false;  // true: touches on it are caught here (a button above it gets them)

    void AppendDraws(const UiSpace& space, std::vector<UiDraw>& out) const override;
    std::string_view TypeName() const override { return "Image"; }
};

}  // namespace eng
