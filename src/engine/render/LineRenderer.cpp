/*
 * Bounds-checks access to the two end points and adds the line to the render system on enable,
 * removing it on disable.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace eng {

void LineRenderer::SetPosition(int index, const Vec3& worldPoint) {
    if (index < 0 || index >= positionCount) {
        Debug::LogWarning("LineRenderer: no point " + std::to_string(index) + " (a line has points 0 and 1)");
        return;
    }
    points_[static_cast<std::size_t>(index)] = worldPoint;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // A bad index reads as the origin, without the warning that SetPosition logs.
    if (index < 0 || index >= positionCount) return Vec3(0);
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::OnEnable() {
    world().GetSystem<RenderSystem>().Add(*this);
}
void LineRenderer::OnDisable() {
    world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace eng
