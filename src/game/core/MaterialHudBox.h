#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

// One counter box on the in-game panel: an icon and the number.
class MaterialHudBox : public eng::Behaviour<MaterialHudBox> {
public:
    eng::Ref<eng::Text> countTxt;

    std::string_view TypeName() const override { return "MaterialHudBox"; }
};

}  // namespace game
