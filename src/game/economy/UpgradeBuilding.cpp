/*
 * Shows the panel by activating its object, but hides it through the panel's own method so that
 * the leave can play.
 */
#include "game/economy/UpgradeBuilding.h"

#include "engine/core/Object.h"
#include "game/economy/UpgradePanel.h"

namespace game {

void UpgradeBuilding::ShowUpgradePanel() {
    if (upgradePanel) upgradePanel->gameObject().SetActive(true);
}

void UpgradeBuilding::HideUpgradePanel() {
    if (upgradePanel) upgradePanel->HideUpgradePanel();
}

}  // namespace game
