#pragma once
// Feeds the lane's scan plane into a scanned material every frame while enabled: the material's "origin"
// holds the plane's world z, which splits the mesh into a plain part and an x-rayed part. Enabled only
// from a scan's start to its reset.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class MeshRenderer;
class Material;
}  // namespace eng

namespace game {

class ScanControl : public eng::Behaviour<ScanControl> {
public:
    // "origin" at this value leaves a mesh plain.
    static constexpr float kPlainOrigin = 5000.0f;

    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::Ref<eng::Material> scanMaterial;  // the renderer's own material at materialIndex
    bool forTrain = false;                 // a train part: every material of the renderer is scanned
    bool forShip = false;
    bool forContainer = false;                       // with forShip: a container's model
    bool onCar = false;                              // a car body or another object inside a car
    bool Dynamite = false;                           // the bomb prop of a terrorist car
    std::vector<eng::Ref<eng::Material>> materials;  // trains only
    eng::Ref<eng::Transform> scannerPlane;
    float scanPosition = kPlainOrigin;
    int materialIndex = 0;

    // The x-ray of an object with a ScanControl on (nothing for one without).
    static void SwitchOn(eng::Object* scanned);
    // Its x-ray off: the ScanControl stops and the material at its index shows plainly again.
    static void SwitchOff(eng::Object* scanned);
    static void SwitchOff(eng::Object* mesh, int materialIndex);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "ScanControl"; }
};

}  // namespace game
