#pragma once
// Saved progress for scene tests that start further into a run: a construction saved as paid in full comes
// back built at start, as after a restart.
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "scenes/Progression.h"

namespace game::test {

inline void SaveBuilt(const scenes::progression::Site& site) {
    SaveSystemManager::SaveField(SavedKeys::ConstructionPaid(site.name), site.price);
}

}  // namespace game::test
