#include "engine/ui/UiRect.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace eng {

void UiRect::Stretch() {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    anchoredPosition = Vec2(0);
    sizeDelta = Vec2(0);
}

Vec2 UiRect::size() const {
    return UiTree::SpaceOf(gameObject()).size();
}

Rect UiRect::WorldRect() const {
    const UiSpace s = UiTree::SpaceOf(gameObject());
    if (!s.worldSpace) return s.ScreenRect();
    const Vec2 a = Vec2(s.toCanvas * Vec4(s.rectMin, 0, 1)), b = Vec2(s.toCanvas * Vec4(s.rectMax, 0, 1));
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));
}

Vec2 UiRect::ScreenPosition() const {
    const UiSpace s = UiTree::SpaceOf(gameObject());
    const Vec2 c = Vec2(s.toCanvas * Vec4(0, 0, 0, 1));
    return {c.x * s.scaleFactor, s.screenHeight - c.y * s.scaleFactor};
}

void UiRect::SetScreenPosition(Vec2 pixels) {
    const Object& self = gameObject();
    if (auto* c = self.GetComponent<Canvas>(); c && c->enabled()) return;  // a canvas covers its screen
    // A root object under no canvas is placed on the screen itself.
    const Object* parent = self.parentObject();
    const UiSpace ps = parent ? UiTree::SpaceOf(*parent) : UiTree::ScreenSpace(self.world());
    if (ps.worldSpace) return;
    // Where the pivot must be in the parent's frame, less what the anchors and the transform add.
    const Vec2 target = Vec2(glm::inverse(ps.toCanvas) * Vec4(ps.ScreenToCanvas(pixels), 0, 1));
    const Vec2 parentSize = ps.size();
    const Vec2 lo = ps.rectMin + anchorMin * parentSize, hi = ps.rectMin + anchorMax * parentSize;
    anchoredPosition = target - (lo + (hi - lo) * pivot) - Vec2(transform().localPosition());
}

}  // namespace eng
