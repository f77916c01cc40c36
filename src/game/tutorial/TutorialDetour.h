#pragma once
// On a tutorial point whose step needs something carried: while that step is active and the player's hands
// are empty, the player's arrow points at `pickUp` whenever something waits there (the seized boxes that
// arrived after the player had already walked through the collect point), and back at the point once the
// hands are full.
#include "engine/core/Component.h"

namespace game {

class TutorialDetour : public eng::Behaviour<TutorialDetour> {
public:
    eng::Ref<eng::Transform> pickUp;  // where the items wait, as its children

    void OnUpdate() override;
    std::string_view TypeName() const override { return "TutorialDetour"; }
};

}  // namespace game
