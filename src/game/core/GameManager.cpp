/*
 * Holds the game's upgrade state and its start-up. At start the saved level of each upgrade is
 * loaded, its effect is applied again to the speed, scan time and income, and the audio, analytics
 * and saved buildings follow. A purchase takes the next value of its record, applies it, raises
 * the index, plays the feedback and saves. Records are found by position: UpgradeKind is cast to
 * an index into upgradeStats, so the two must keep the same order.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/analytics/TandrelEventsManager.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"

namespace game {

void GameManager::OnCreate() {
    instance = eng::Ref<GameManager>(this);
    eng::Tween::Reserve(3125, 50);
}

void GameManager::OnStart() {
    if (modifyTargetFrameRate) world().targetFrameRate = targetFrameRate;
    // Loading must come first, since ReapplyUpgrades works from the indices it sets.
    LoadUpgradesValues();
    ReapplyUpgrades();
    audioManager.SetupSources(*this);
    StartRoutine(DelayedStart());
    if (TandrelEventsManager::instance) {
        TandrelEventsManager::instance->StartPlayTimeForAnalytics();
        TandrelEventsManager::instance->CallGameplayStarted();
    }
}

eng::Routine GameManager::DelayedStart() {
    // After every other component's first-frame set-up.
    co_await eng::WaitEndOfFrame();
    // The saved flags only switch buildings on; with no saved value the building stays as the
    // scene has it.
    if (SaveSystemManager::LoadField(SavedKeys::kReachedDonut, false) && donutBuilding)
        donutBuilding->SetActive(true);
    if (SaveSystemManager::LoadField(SavedKeys::kExchangeBuilding, false) && exchangeBuilding)
        exchangeBuilding->SetActive(true);
}

// An index of -1 means no level bought. The saved value is held between -1 and the last level, so
// a save made with more levels than now exist still gives a usable index; with no levels the range
// is just -1.
void GameManager::LoadUpgradesValues() {
    for (UpgradeStats& u : upgradeStats)
        u.upgradeIndex = SaveSystemManager::LoadClamped(SavedKeys::Upgrade(u.name), u.upgradeIndex, -1,
                                                        std::max(-1, u.levelCount() - 1));
}

// Run this once per loaded manager: the speed increments are added to the current playerMoveSpeed,
// so a second pass would count them twice. From a base of 5 with values 1 and 1.5 and index 1, the
// speed becomes 7.5, while a scan time with index 1 is simply set to its second value.
void GameManager::ReapplyUpgrades() {
    // Each effect as the purchases left it: walking speed adds every level's increment, scan time and income
    // take the value of the level reached. Lanes fix their fee at the end of this frame, so they get it too.
    auto reached = [this](std::size_t record, int& last) {
        if (record >= upgradeStats.size()) return false;
        const UpgradeStats& u = upgradeStats[record];
        // Limited by the values too, as levelCount() need not be what bounds this list. An index
        // of -1 or an empty list gives a negative result, and the upgrade is skipped.
        last = std::min(u.upgradeIndex, static_cast<int>(u.values.size()) - 1);
        return last >= 0;
    };
    int last = -1;
    if (reached(0, last))
        for (int i = 0; i <= last; ++i)
            movementManager.playerMoveSpeed += upgradeStats[0].values[static_cast<std::size_t>(i)];
    if (reached(1, last)) scanTime = upgradeStats[1].values[static_cast<std::size_t>(last)];
    if (reached(2, last))
        incomeValue = static_cast<int>(upgradeStats[2].values[static_cast<std::size_t>(last)]);
}

void GameManager::SaveUpgrade(int record) {
    const UpgradeStats& u = upgradeStats[static_cast<std::size_t>(record)];
    SaveSystemManager::SaveField(SavedKeys::Upgrade(u.name), u.upgradeIndex);
}

// Returns a pointer into the record's own values, or null for an unknown record or when all values
// are used. With three values, index -1 gives the first and index 2 gives null.
const float* GameManager::NextValue(int record) const {
    if (record < 0 || record >= static_cast<int>(upgradeStats.size())) return nullptr;
    const UpgradeStats& u = upgradeStats[static_cast<std::size_t>(record)];
    const int next = u.upgradeIndex + 1;
    if (next < 0 || next >= static_cast<int>(u.values.size())) return nullptr;
    return &u.values[static_cast<std::size_t>(next)];
}

void GameManager::UpgradeVFX() {
    // Without a player the effect appears at the manager's own position.
    eng::Vec3 at = transform().position();
    if (PlayerController::instance) at = PlayerController::instance->transform().position();
    VFX_Manager.SpawnVfx("upgrade", at);
    hapticManager.PlayHaptic("MoneyPickUp");
}

// Applies one level and does not check or charge a price. With no next value it returns before any
// effect, sound or save.
void GameManager::Buy(UpgradeKind kind) {
    const int record = static_cast<int>(kind);
    const float* value = NextValue(record);
    if (!value) return;
    switch (kind) {
        case UpgradeKind::WalkingSpeed:
            movementManager.playerMoveSpeed += *value;
            break;
        case UpgradeKind::ScanTime:
            scanTime = *value;
            break;
        case UpgradeKind::Income:
            incomeValue = static_cast<int>(*value);
            break;  // truncated toward zero
    }
    // Raised only after the value for the next level has been applied, and before SaveUpgrade,
    // which stores the index it finds.
    ++upgradeStats[static_cast<std::size_t>(record)].upgradeIndex;
    UpgradeVFX();
    if (kind == UpgradeKind::WalkingSpeed) {
        // The tutorial's last step asks for this upgrade.
        if (TutorialController::IsAt(TutorialStep::BuySpeed)) {
            TutorialController::instance->OnCompleteTutorialStep(TutorialStep::BuySpeed);
            transitionManager.DoTransition("Assistant Show");
        }
        if (pointingHand) pointingHand->SetActive(false);
    }
    SaveUpgrade(record);
}

void GameManager::WireUpgradeActions() {
    // The bound on Income leaves records beyond the known kinds without an action, as Buy has no
    // case for them. Each handler captures its own kind by value.
    for (std::size_t i = 0; i < upgradeStats.size() && i <= static_cast<std::size_t>(UpgradeKind::Income);
         ++i) {
        const auto kind = static_cast<UpgradeKind>(i);
        upgradeStats[i].afterBuyUpgradeEvent.Add(
            *this, [kind](eng::Component& manager) { static_cast<GameManager&>(manager).Buy(kind); });
    }
}

}  // namespace game
