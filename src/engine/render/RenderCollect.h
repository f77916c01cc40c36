#pragma once
// Fills a frame's drawing data from a world: the main camera, every live mesh renderer, line and particle.
// Walks the render system's lists, never the object tree. The UI lists are left to the UI's own collection.
#include "engine/render/RenderFrame.h"

namespace eng {

class World;
class MeshRenderer;

// Clears `out`'s meshes, lines and particles and fills them again; sets uiSize, and the camera when there is
// a main camera (without one the camera is left as it was).
void CollectRenderFrame(World& world, RenderFrame& out);

// What a renderer's materials ask of the shader, worked out afresh (the collection takes the copy each
// renderer keeps, see MeshRenderer::materialParams): the colour of the first material, each float from the
// first material that has it, and "origin" from the first material whose plane is in range (below 5000).
MaterialParams CollectMaterialParams(const MeshRenderer& renderer);

}  // namespace eng
