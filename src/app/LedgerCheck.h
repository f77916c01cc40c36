#pragma once
// The end-of-run check that money was conserved: the wallet holds what the ledger says it should, the piles
// hold what was paid into them and not collected, and no pile or good count is negative.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace app {

class LedgerCheck {
public:
    // One line per difference; empty when the books balance.
    static std::vector<std::string> Differences(eng::World& world);
};

}  // namespace app
