/*
 * Measures the active children along the layout direction, places the block by its alignment, then
 * moves a cursor through them, writing anchors and positions. Sizes are read from sizeDelta and
 * left alone, so repeating the layout with the same inputs gives the same result.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

namespace eng {

void LayoutGroup::Apply() {
    Arrange(UiTree::SpaceOf(gameObject()).size());
}

void LayoutGroup::Arrange(Vec2 rectSize) {
    std::vector<UiRect*> items;
    for (Transform* child : transform().children()) {
        Object& o = child->object();
        if (!o.activeSelf() || o.destroyed()) continue;
        if (auto* r = o.GetComponent<UiRect>()) items.push_back(r);
    }
    // Also keeps size() - 1 below from wrapping round on an empty list.
    if (items.empty()) return;

    // Relies on the enum listing three columns per row: LowerCenter is 7, so 7 % 3 = 1 gives
    // alignX 0.5 and 7 / 3 = 2 gives alignY 1.
    const int a = static_cast<int>(childAlignment);
    const float alignX = (a % 3) * 0.5f;  // left, centre, right
    const float alignY = (a / 3) * 0.5f;  // upper, middle, lower
    const bool vertical = direction == Direction::Vertical;
    const Vec2 inner{rectSize.x - padding.left - padding.right, rectSize.y - padding.top - padding.bottom};

    float content = 0;
    for (UiRect* r : items) content += vertical ? r->sizeDelta.y : r->sizeDelta.x;
    content += spacing * static_cast<float>(items.size() - 1);

    // Offsets of each item's top-left corner from the parent's top-left corner (x right, y down).
    float cursor =
        vertical ? padding.top + alignY * (inner.y - content) : padding.left + alignX * (inner.x - content);
    for (UiRect* r : items) {
        const Vec2 s = r->sizeDelta;
        Vec2 topLeft;
        if (vertical) {
            topLeft = {padding.left + alignX * (inner.x - s.x), cursor};
            cursor += s.y + spacing;
        } else {
            topLeft = {cursor, padding.top + alignY * (inner.y - s.y)};
            cursor += s.x + spacing;
        }
        r->anchorMin = r->anchorMax = Vec2(0, 1);
        // The position is that of the pivot, with y up: a 100 by 40 item whose corner is at (10,
        // 20), with pivot (0.5, 0.5), gets (60, -40).
        r->anchoredPosition = Vec2(topLeft.x + r->pivot.x * s.x, -topLeft.y - (1.0f - r->pivot.y) * s.y);
    }
}

}  // namespace eng
