#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/CanvasRegistry.h"

namespace eng {

float Canvas::scaleFactor() const {
    if (worldSpace()) return 1.0f;
    const Vec2 screen = world().screenSize;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    // Blended in log space so that a screen twice as wide and half as tall keeps the scale at 1.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(math::Lerp(w, h, math::Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
    return worldSpace() ? worldSize : world().screenSize / scaleFactor();
}

void Canvas::OnEnable() {
    world().GetSystem<CanvasRegistry>().Add(*this);
}
void Canvas::OnDisable() {
    world().GetSystem<CanvasRegistry>().Remove(*this);
}

}  // namespace eng
