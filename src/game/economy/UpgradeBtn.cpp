/*
 * Shows one upgrade record as a button and buys its next level on a click. SetUpBtn copies the
 * record's level, prices and action into the button and decides whether it is interactable; the
 * pointer and click handlers do nothing while it is not. OnClickUpgrade runs the copied action,
 * charges for it if the record's level rose, and then refreshes the whole panel. The copies are
 * only as fresh as the last SetUpBtn, so it must run again after levels or money change.
 */
#include "game/economy/UpgradeBtn.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/economy/UpgradePanel.h"

namespace game {

void UpgradeBtn::OnEnable() {
    if (upgradeBtnTransform) eng::Tween::PunchScale(*upgradeBtnTransform, eng::Vec3(0.2f), 0.3f, 10, 1);
}

void UpgradeBtn::OnDisable() {
    // SetUpBtn dims the button but does not brighten it, so the normal colour is put back here for
    // the next showing.
    if (bgImg) bgImg->color = normalColor;
    transform().SetLocalScale(eng::Vec3(1));
}

void UpgradeBtn::SetUpBtn(int _upgradeStatsIndex) {
    upgradeStatsIndex = _upgradeStatsIndex;
    GameManager* gm = GameManager::instance.get();
    if (!gm || upgradeStatsIndex < 0 || upgradeStatsIndex >= static_cast<int>(gm->upgradeStats.size()))
        return;
    const UpgradeStats& record = gm->upgradeStats[static_cast<std::size_t>(upgradeStatsIndex)];
    // SetUpBtn runs many times on one button, so the icon is made only while the holder is empty.
    if (iconHolder && iconHolder->childCount() == 0 && record.upgradeIconPrefab)
        world().Instantiate(*record.upgradeIconPrefab, &iconHolder->object()).SetActive(true);
    afterBuyUpgradeEvent = record.afterBuyUpgradeEvent;
    upgradeIndex = record.upgradeIndex;
    pricesArr = record.prices;

    // upgradeIndex is the last level bought, -1 for none. With three prices, -1 offers prices[0]
    // and shows Lv.0, while 2 shows Lv.3 and MAX. The cast to int matters for an empty list: 0 - 1
    // must give -1, not a huge unsigned value.
    const bool available = upgradeIndex < static_cast<int>(pricesArr.size()) - 1;
    const int price = available ? pricesArr[static_cast<std::size_t>(upgradeIndex + 1)] : 0;
    interactable = available && gm->resourcesManager.moneyCount >= price;
    if (!interactable && bgImg) {
        // A press or release tween still running would otherwise overwrite the disabled colour.
        eng::Tween::Kill(bgImg.get());
        bgImg->color = disableColor;
    }
    if (upgradeStatusTxt) upgradeStatusTxt->text = record.name;
    if (lvlTxt) lvlTxt->text = upgradeIndex < 0 ? "   Lv.0" : "   Lv." + std::to_string(upgradeIndex + 1);
    if (priceTxt) priceTxt->text = available ? std::to_string(price) : "MAX";
}

void UpgradeBtn::OnPointerDown() {
    if (!interactable) return;
    if (upgradeBtnTransform) eng::Tween::Scale(*upgradeBtnTransform, 0.95f, 0.15f);
    if (bgImg) {
        eng::Tween::Kill(bgImg.get());
        eng::Tween::Color(*bgImg, pointerDownColor, 0.2f);
    }
}

void UpgradeBtn::OnPointerUp() {
    if (!interactable) return;
    if (upgradeBtnTransform) eng::Tween::Scale(*upgradeBtnTransform, 1.0f, 0.15f);
    if (bgImg) {
        eng::Tween::Kill(bgImg.get());
        eng::Tween::Color(*bgImg, normalColor, 0.2f);
    }
}

void UpgradeBtn::OnClickUpgrade() {
    if (!interactable) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm || upgradeStatsIndex >= static_cast<int>(gm->upgradeStats.size())) return;
    const int next = upgradeIndex + 1;
    if (next < 0 || next >= static_cast<int>(pricesArr.size())) return;
    const int price = pricesArr[static_cast<std::size_t>(next)];
    // Read from the record, not from the button's copy, because the action is expected to raise
    // the record's level and the comparison below needs its value from before.
    const int before = gm->upgradeStats[static_cast<std::size_t>(upgradeStatsIndex)].upgradeIndex;
    afterBuyUpgradeEvent.Invoke();
    // Paid only for a level that was really bought: an action that applied nothing costs nothing.
    if (gm->upgradeStats[static_cast<std::size_t>(upgradeStatsIndex)].upgradeIndex > before) {
        gm->resourcesManager.UpdateMoneyCount(-price);
        MoneyLedger::spentOnUpgrades += price;
    }
    // One purchase can put other upgrades out of reach: with 100 money, buying for 60 leaves 40,
    // and a button priced at 50 must turn off. This button is refreshed by the same loop when it
    // is in the panel's list.
    if (ownerUpgradePanel)
        for (const auto& button : ownerUpgradePanel->upgradeBtnsList)
            if (button) button->SetUpBtn(button->upgradeStatsIndex);
}

}  // namespace game
