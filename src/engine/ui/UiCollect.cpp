/*
 * Fills a frame's UI lists in one walk of the canvas tree, each enabled graphic appending its own
 * items.
 */
#include "engine/ui/UiCollect.h"

#include "engine/core/World.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/GuiLayer.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiTree.h"

namespace eng {

void CollectUiFrame(World& world, RenderFrame& out) {
    out.uiSize = world.screenSize;
    UiTree::Walk(world, [&](Object& o, const UiSpace& s) {
        for (auto& c : o.components()) {
            const UiGraphic* graphic = AsUiGraphic(*c);
            if (graphic && graphic->enabled()) graphic->AppendDraws(s, s.worldSpace ? out.worldUi : out.ui);
        }
    });
    // Comes after the walk, so these items end the screen list.
    if (auto* gui = world.FindSystem<GuiLayer>()) gui->AppendTo(out.ui);
}

}  // namespace eng
