#pragma once
// Marks a solid body that a player walking into it head-on is steered round, along its length toward its
// nearer end (a car in line), rather than stopped dead against its side.
#include "engine/core/Component.h"

namespace game {

class WalkRound : public eng::Behaviour<WalkRound> {
public:
    std::string_view TypeName() const override { return "WalkRound"; }
};

}  // namespace game
