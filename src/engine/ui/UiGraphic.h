#pragma once
// The base of UI components that draw: the collector asks each enabled one on an active object for its
// draw items, in scene order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiTree.h"

namespace eng {

class UiGraphic : public Component {
public:
    // Appends this element's items; `space.alpha` is the opacity of the groups above it.
    virtual void AppendDraws(const UiSpace& space, std::vector<UiDraw>& out) const = 0;

protected:
    // Adds an item unless it is fully transparent.
    static void Push(std::vector<UiDraw>& out, UiDraw&& draw) {
        if (draw.color.a > 0.0f) out.push_back(std::move(draw));
    }
};

}  // namespace eng
