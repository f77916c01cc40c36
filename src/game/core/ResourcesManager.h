#pragma once
// The player's wallet and goods counts. Every change is shown on the in-game panel and saved at once.
#include <vector>

#include "game/core/ResourceStat.h"

namespace game {

struct ResourcesManager {
    int moneyCount = 0;  // the scene value is a fresh install's starting money
    std::vector<ResourceStat> resourcesList;

    void SetUpResourcesSave();
    void UpdateMoneyCount(int value);
    void UpdateMoneyBy_100() { UpdateMoneyCount(100); }
    void UpdateMoneyBy_1000() { UpdateMoneyCount(1000); }
    void UpdateMoneyBy_10000() { UpdateMoneyCount(10000); }
    void UpdateResourceCount(int value, int resourceIndex);
};

}  // namespace game
