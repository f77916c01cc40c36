#pragma once
// A screen-space label that pops, rises and fades, then removes itself (the money pop-up).
#include "engine/core/Component.h"

namespace game {

class PopUpLabel : public eng::Behaviour<PopUpLabel> {
public:
    float rise = 140.0f;    // canvas units travelled up
    float lifetime = 0.9f;  // seconds until it removes itself

    void OnEnable() override;
    std::string_view TypeName() const override { return "PopUpLabel"; }
};

}  // namespace game
