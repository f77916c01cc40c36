#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: layouts are authored at a reference
// resolution and scaled to the screen (scaleFactor screen pixels per canvas unit). A world-space canvas
// lies in its object's local x-y plane, centred on its origin, `worldSize` world units across. Either way
// the canvas rect is the canvas object's own rect (a UiRect on it is not used).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class Canvas : public Behaviour<Canvas> {
public:
    enum class RenderMode : std::uint8_t { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    Vec2 referenceResolution{540, 960};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width ratio, 1 the height ratio, between: a blend
    Vec2 worldSize{1, 1};             // world space only
    int sortingOrder = 0;             // higher canvases draw later (on top); ties keep scene order

    // Screen pixels per canvas unit (1 for world-space canvases).
    float scaleFactor() const;
    // The canvas rect's extents in canvas units.
    Vec2 size() const;
    bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Canvas"; }
};

}  // namespace eng
