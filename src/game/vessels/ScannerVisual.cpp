/*
 * Finds the lane's scan plane once at start, climbing from this part to its container, the
 * container's ship and that ship's lane, then copies the plane's z into the materials every frame.
 */
#include "game/vessels/ScannerVisual.h"

#include "engine/render/MeshRenderer.h"
#include "game/customs/Customs.h"
#include "game/vessels/Konteineri.h"
#include "game/vessels/Ship.h"

namespace game {

void ScannerVisual::OnStart() {
    if (auto* renderer = GetComponent<eng::MeshRenderer>()) {
        mesh = eng::Ref<eng::MeshRenderer>(renderer);
        materials.clear();
        for (auto& m : renderer->materials()) materials.emplace_back(m.get());
    }
    // A door or the roof sits one level deeper under its container than the model does.
    const eng::Object* from = conDoors ? gameObject().Ancestor(2) : gameObject().parentObject();
    const Konteineri* container = from ? from->GetComponentInParent<Konteineri>() : nullptr;
    const Ship* ship = container ? container->ship.get() : nullptr;
    // The ship must have its lane by now, as this lookup is not repeated. If a link is missing, a
    // plane assigned beforehand stays in use.
    if (ship && ship->myCustom && ship->myCustom->scannerPlane) scannerPlane = ship->myCustom->scannerPlane;
}

void ScannerVisual::OnUpdate() {
    if (!scannerPlane) return;
    const float z = scannerPlane->position().z;
    for (auto& m : materials)
        if (m && m->HasProperty("origin")) m->SetFloat("origin", z);
}

}  // namespace game
