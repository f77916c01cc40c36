/*
 * Keeps the wallet and goods counts in step with the panel and the saved state. Set-up has to come
 * before the first change: the update methods save the new total at once, so an earlier change
 * would replace the stored count with one based on the scene's value.
 */
#include "game/core/ResourcesManager.h"

#include <limits>

#include "game/core/InGamePanel.h"
#include "game/core/MoneyLedger.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/UIController.h"

namespace game {
namespace {
InGamePanel* Panel() {
    // Looked up on each call; while there is no interface, counts are still changed and saved,
    // just not shown.
    if (!UIController::instance) return nullptr;
    return UIController::instance->inGamePanel.get();
}
}  // namespace

void ResourcesManager::SetUpResourcesSave() {
    constexpr int kMost = std::numeric_limits<int>::max();
    moneyCount = SaveSystemManager::LoadClamped(SavedKeys::kMoney, moneyCount, 0, kMost);
    // Taken after clamping, so the ledger starts from what the wallet really holds.
    MoneyLedger::restoredMoney = moneyCount;
    if (auto* panel = Panel()) panel->UpdateMoneyCountTxt(moneyCount);
    for (std::size_t i = 0; i < resourcesList.size(); ++i) {
        ResourceStat& r = resourcesList[i];
        r.resourceCount =
            SaveSystemManager::LoadClamped(SavedKeys::Resource(r.resourceName), r.resourceCount, 0, kMost);
        if (auto* panel = Panel()) panel->UpdateResourceCountTxt(r.resourceCount, static_cast<int>(i));
    }
}

void ResourcesManager::UpdateMoneyCount(int value) {
    // The amount is signed: 50 with -20 becomes 30.
    moneyCount += value;
    if (auto* panel = Panel()) panel->UpdateMoneyCountTxt(moneyCount);
    SaveSystemManager::SaveField(SavedKeys::kMoney, moneyCount);
}

void ResourcesManager::UpdateResourceCount(int value, int resourceIndex) {
    if (resourceIndex < 0 || resourceIndex >= static_cast<int>(resourcesList.size())) return;
    ResourceStat& r = resourcesList[static_cast<std::size_t>(resourceIndex)];
    r.resourceCount += value;
    if (auto* panel = Panel()) panel->UpdateResourceCountTxt(r.resourceCount, resourceIndex);
    SaveSystemManager::SaveField(SavedKeys::Resource(r.resourceName), r.resourceCount);
}

}  // namespace game
