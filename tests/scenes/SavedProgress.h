#pragma once
// Saved progress for scene tests that start further into a run: a construction saved as paid in full comes
// back built at start, as after a restart.
#include <initializer_list>

#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "scenes/Progression.h"

namespace game::test {

inline void SaveBuilt(const scenes::progression::Site& site) {
    SaveSystemManager::SaveField(SavedKeys::ConstructionPaid(site.name), site.price);
}

// A run past the tutorial: the first scanner, the contraband exchange and the upgrade station built, the
// exchange building open, and `later` built too.
inline void SaveRunPastTheTutorial(std::initializer_list<scenes::progression::Site> later) {
    for (const auto& built : {scenes::progression::kScannerStation, scenes::progression::kContrabandExchange,
                              scenes::progression::kUpgradeStation})
        SaveBuilt(built);
    for (const auto& built : later) SaveBuilt(built);
    SaveSystemManager::SaveField(SavedKeys::kExchangeBuilding, true);
    SaveSystemManager::SaveField(SavedKeys::kTutorialIndex, 15);
}

}  // namespace game::test
