#pragma once
// Walkable ground: the top face of this box is part of the navigation mesh.
#include "engine/nav/NavMarker.h"

namespace eng {

class NavWalkable final : public Behaviour<NavWalkable, NavMarker> {
public:
    std::string_view TypeName() const override { return "NavWalkable"; }
};

}  // namespace eng
