#include "game/customs/ScannerVisual.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void ScannerVisual::OnStart() {
    if (auto* renderer = GetComponent<eng::MeshRenderer>()) {
        mesh = eng::Ref<eng::MeshRenderer>(renderer);
        materials.clear();
        for (auto& m : renderer->materials()) materials.emplace_back(m.get());
    }
    // The scan plane is found through the container's ship once ships are built.
}

void ScannerVisual::OnUpdate() {
    if (!scannerPlane) return;
    const float z = scannerPlane->position().z;
    for (auto& m : materials)
        if (m && m->HasProperty("origin")) m->SetFloat("origin", z);
}

}  // namespace game
