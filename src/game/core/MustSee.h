#pragma once
// Marks something on the ground the player must see while it is active (a sleeping assistant waiting for a
// donut): HUD items that would cover it turn see-through. The marked object stands `height` metres above
// the ground it marks, and what it marks is `halfWidth` metres either side of it.
#include "engine/core/Component.h"

namespace game {

class MustSee : public eng::Behaviour<MustSee> {
public:
    float height = 0.0f;     // metres from the ground up to the marker
    float halfWidth = 0.5f;  // metres
    float above = 0.4f;      // metres of what it marks above the marker (a label's top)

    std::string_view TypeName() const override { return "MustSee"; }
};

}  // namespace game
