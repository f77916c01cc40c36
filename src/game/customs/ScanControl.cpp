/*
 * Finds the scan plane of the lane that a scanned object belongs to and writes the plane's world z
 * into the object's materials on each update. OnCreate takes the material at materialIndex,
 * OnStart climbs the hierarchy by a route that depends on the flags, and OnUpdate does the
 * writing. The static switches enable and disable the component from outside and accept null.
 */
#include "game/customs/ScanControl.h"

#include "engine/render/MeshRenderer.h"
#include "game/customs/Car.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/Vehicle.h"

namespace game {

void ScanControl::SwitchOn(eng::Object* scanned) {
    if (!scanned) return;
    if (auto* scan = scanned->GetComponent<ScanControl>()) scan->SetEnabled(true);
}

void ScanControl::SwitchOff(eng::Object* scanned) {
    if (!scanned) return;
    if (auto* scan = scanned->GetComponent<ScanControl>()) SwitchOff(scanned, scan->materialIndex);
}

void ScanControl::SwitchOff(eng::Object* mesh, int materialIndex) {
    if (!mesh) return;
    // Disabled before the reset below, or a later update would overwrite the plain origin with the
    // plane's z.
    if (auto* scan = mesh->GetComponent<ScanControl>()) scan->SetEnabled(false);
    if (auto* renderer = mesh->GetComponent<eng::MeshRenderer>())
        if (eng::Material* m = renderer->material(materialIndex)) m->SetFloat("origin", kPlainOrigin);
}

void ScanControl::OnCreate() {
    if (auto* renderer = GetComponent<eng::MeshRenderer>()) {
        meshRenderer = eng::Ref<eng::MeshRenderer>(renderer);
        // This object's own instance, so one car's x-ray never shows on another.
        if (eng::Material* m = renderer->material(materialIndex)) scanMaterial = eng::Ref<eng::Material>(m);
    }
}

void ScanControl::OnStart() {
    const eng::Object& self = gameObject();
    const eng::Object* parent = self.parentObject();
    const Customs* lane = nullptr;
    if (forTrain) {
        // Cleared first so that the list holds each of the renderer's materials once.
        materials.clear();
        if (meshRenderer)
            for (auto& m : meshRenderer->materials()) materials.emplace_back(m.get());
        const eng::Object* up = self.Ancestor(2);
        const Vehicle* train = up ? up->GetComponentInParent<Vehicle>() : nullptr;
        lane = train ? train->myCustom.get() : nullptr;
    } else if (forShip) {
        // Searched from four levels up for a container's model, five for any other part of the ship; a
        // shallower ship is found from the object itself.
        const eng::Object* from = self.Ancestor(forContainer ? 4 : 5);
        const Vehicle* ship = from ? from->GetComponentInParent<Vehicle>() : nullptr;
        if (!ship) ship = self.GetComponentInParent<Vehicle>();
        lane = ship ? ship->myCustom.get() : nullptr;
    } else if (Dynamite) {
        // Tested before onCar: a prop with both flags finds its car from the parent, and onCar
        // still lets OnUpdate write to its material.
        const Car* car = parent ? parent->GetComponentInParent<Car>() : nullptr;
        lane = car ? car->myCustom.get() : nullptr;
    } else if (onCar) {
        const Car* car = self.GetComponentInParent<Car>();
        lane = car ? car->myCustom.get() : nullptr;
    } else {
        // An item reaches its lane in steps: CarItem above it, that slot's car, then the car's
        // lane.
        const CarItem* slot = parent ? parent->GetComponentInParent<CarItem>() : nullptr;
        lane = slot && slot->car ? slot->car->myCustom.get() : nullptr;
    }
    // With no lane or plane found, scannerPlane keeps the value it had; if that is null, OnUpdate
    // does nothing.
    if (lane && lane->scannerPlane) scannerPlane = lane->scannerPlane;
}

void ScanControl::OnUpdate() {
    if (!scannerPlane) return;
    scanPosition = scannerPlane->position().z;
    // A plane at z 12.5 puts 12.5 into every material of a train part, while the two cases below
    // write only to scanMaterial.
    if (forTrain)
        for (auto& m : materials)
            if (m) m->SetFloat("origin", scanPosition);
    if (onCar && scanMaterial) scanMaterial->SetFloat("origin", scanPosition);
    if (forShip && forContainer && scanMaterial) scanMaterial->SetFloat("origin", scanPosition);
}

}  // namespace game
