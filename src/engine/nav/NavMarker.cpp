/*
 * Reports the box a marker stands for and tells the navigation system when a marker comes or goes.
 */
#include "engine/nav/NavMarker.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"

namespace eng {

NavBox NavMarker::WorldBox() const {
    const Mat4 toWorld = gameObject().transform().localToWorld();
    for (auto* box : gameObject().GetComponents<BoxCollider>())
        if (!box->isTrigger()) return NavBox::FromLocal(toWorld, box->center, box->size);
    return NavBox::FromLocal(toWorld, center, size);
}

void NavMarker::OnEnable() {
    world().GetSystem<NavMeshSystem>().MarkDirty();
}

void NavMarker::OnDisable() {
    // FindSystem, unlike GetSystem, does not create the system just to mark it.
    if (auto* system = world().FindSystem<NavMeshSystem>()) system->MarkDirty();
}

}  // namespace eng
