#pragma once
// Where a UI element sits inside its parent's rect, in canvas units (y up in this arithmetic).
//
// The anchors mark a region of the parent rect (0..1 on each axis); the element's size is that region's
// size plus `sizeDelta`, and its pivot lands at the point of the region given by `pivot`, moved by
// `anchoredPosition`. The object's transform adds on top: its local position is an extra offset (so
// position shakes and moves work on UI elements), its local scale scales the element about the pivot
// (punch and pop tweens), and its local rotation is applied on world-space canvases only. An object
// under a canvas without a UiRect fills its parent's rect.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class UiRect : public Behaviour<UiRect> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Fill the parent's rect.
    void Stretch();
    // The element's size in canvas units (before the transform's scale).
    Vec2 size() const;
    // Screen canvases: the drawn rect in screen pixels, top-left origin. World canvases: the rect in the
    // canvas plane (canvas units, y up, origin at the canvas centre), x/y being its lowest corner.
    Rect WorldRect() const;
    // Screen canvases: moves the element so that its pivot lands on this screen pixel (top-left origin,
    // y down, as Camera::WorldToScreenPoint gives). Does nothing on a world-space canvas.
    void SetScreenPosition(Vec2 pixels);
    // The pivot's screen pixel (screen canvases).
    Vec2 ScreenPosition() const;

    std::string_view TypeName() const override { return "UiRect"; }
};

}  // namespace eng
