#pragma once
// Marks the showcase bridge; the bridge pad shows it.
#include "engine/core/Component.h"

namespace game {

class CPI3_Bridge : public eng::Behaviour<CPI3_Bridge> {
public:
    std::string_view TypeName() const override { return "CPI3_Bridge"; }
};

}  // namespace game
