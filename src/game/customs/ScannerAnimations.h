#pragma once
// The scanner station's entrance when its lane is revealed: the station grows in, then its head drops
// from above with a puff.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ScannerAnimations : public eng::Behaviour<ScannerAnimations> {
public:
    float yOffset = 12.0f;           // height the head drops from
    eng::Ref<eng::Transform> child;  // child 0: the station's head
    eng::Vec3 defaultScale{1};
    float delay = 5.0f;  // before the station grows; the scanner-repair showcase sets 1

    void OnStart() override;
    std::string_view TypeName() const override { return "ScannerAnimations"; }
};

}  // namespace game
