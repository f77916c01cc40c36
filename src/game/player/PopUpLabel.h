#pragma once
// A screen-space label that pops, rises and fades, then removes itself (the money pop-up).
#include "engine/core/Component.h"

namespace eng {
class World;
}

namespace game {

class PopUpLabel : public eng::Behaviour<PopUpLabel> {
public:
    float rise = 140.0f;    // canvas units travelled up
    float lifetime = 0.9f;  // seconds until it removes itself

    // Pops "+amount" from the game manager's money pop-up over the player, on the in-game panel.
    static void ShowMoney(eng::World& world, int amount);

    void OnEnable() override;
    std::string_view TypeName() const override { return "PopUpLabel"; }
};

}  // namespace game
