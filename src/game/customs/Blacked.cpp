/*
 * Writes bbcSize to the renderer's materials once, at start, so changing it later has no effect
 * here.
 */
#include "game/customs/Blacked.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void Blacked::OnStart() {
    auto* renderer = GetComponent<eng::MeshRenderer>();
    if (!renderer) return;
    for (const auto& material : renderer->materials())
        if (material) material->SetFloat("_Blacked", bbcSize);
}

}  // namespace game
