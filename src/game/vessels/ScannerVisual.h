#pragma once
// The x-ray feed of a ship container's model, doors and roof: every material with an "origin" follows the
// lane's scan plane while enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class MeshRenderer;
class Material;
}  // namespace eng

namespace game {

class ScannerVisual : public eng::Behaviour<ScannerVisual> {
public:
    std::vector<eng::Ref<eng::Material>> materials;
    eng::Ref<eng::MeshRenderer> mesh;
    eng::Ref<eng::Transform> scannerPlane;  // found through the container's ship
    bool conDoors = true;  // a door or roof, one level deeper under the container than its model

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "ScannerVisual"; }
};

}  // namespace game
