#pragma once
// Gathers the frame's UI draw items: screen-space canvases into `out.ui` and world-space canvases into
// `out.worldUi`, canvas by canvas, parents before children, then the immediate-mode GUI on top.
// Inactive objects and disabled components draw nothing; group opacity is folded into each colour.
namespace eng {

class World;
struct RenderFrame;

void CollectUiFrame(World& world, RenderFrame& out);

}  // namespace eng
