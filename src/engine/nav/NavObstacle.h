#pragma once
// A box that agents walk round (a building, a fence): it cuts its footprint, widened by the agent's radius,
// out of the walkable ground under it.
#include "engine/nav/NavMarker.h"

namespace eng {

class NavObstacle final : public Behaviour<NavObstacle, NavMarker> {
public:
    std::string_view TypeName() const override { return "NavObstacle"; }
};

}  // namespace eng
