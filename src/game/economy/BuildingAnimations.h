#pragma once
// The reveal of a built object: each time it is shown, its parts (its children) drop into place one after
// another from above and land with a small punch.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace game {

class BuildingAnimations : public eng::Behaviour<BuildingAnimations> {
public:
    float delay = 0.0f;  // before the first part drops
    float interval = 0.2f;
    float fallDuration = 0.4f;
    eng::Ease fallEase = eng::Ease::InSine;
    float offsetY = 10.0f;  // the height a part drops from
    float punchPower = 0.2f;
    float punchDuration = 0.2f;

    void OnEnable() override;
    std::string_view TypeName() const override { return "BuildingAnimations"; }

private:
    eng::Routine DropParts();
};

}  // namespace game
