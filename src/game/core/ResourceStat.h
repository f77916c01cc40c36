#pragma once
#include <string>

namespace game {

// One kind of goods; its place in the resources list is its resource index.
struct ResourceStat {
    std::string resourceName;  // also its saved key
    int resourceCount = 0;
    int perResourcePrice = 1;  // money items the exchange pays for one
};

}  // namespace game
