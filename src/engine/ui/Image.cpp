/*
 * Emits one draw item for the element's space, with the inherited opacity multiplied into its
 * alpha and the fill amount clamped.
 */
#include "engine/ui/Image.h"

namespace eng {

void Image::AppendDraws(const UiSpace& space, std::vector<UiDraw>& out) const {
    UiDraw d = space.MakeDraw(UiDraw::Kind::Image);
    d.color = color;
    d.color.a *= space.alpha;
    d.sprite = sprite;
    d.fill = fillMethod;
    d.fillAmount = math::Clamp01(fillAmount);
    d.fillOrigin = fillOrigin;
    Push(out, std::move(d));
}

}  // namespace eng
