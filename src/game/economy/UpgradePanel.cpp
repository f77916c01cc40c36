/*
 * Builds the upgrade buttons and runs the panel's showing and hiding. Activating the object
 * triggers OnEnable, which creates the buttons if there are none, refreshes them and pops the
 * window in. HideUpgradePanel starts the leave, and HideUpgradePanel_OnEvent ends it by
 * deactivating the object, so the next showing passes through OnEnable again.
 */
#include "game/economy/UpgradePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/economy/UpgradeBtn.h"

namespace game {

void UpgradePanel::OnEnable() {
    // An empty collector marks the first showing; later ones reuse the buttons, so records added
    // afterwards get no button.
    if (upgradeBtnsCollector && upgradeBtnsCollector->childCount() == 0 && upgradeBtnPrefab &&
        GameManager::instance) {
        for (std::size_t i = 0; i < GameManager::instance->upgradeStats.size(); ++i) {
            eng::Object& o = world().Instantiate(*upgradeBtnPrefab, &upgradeBtnsCollector->object());
            o.SetActive(true);
            if (auto* button = o.GetComponent<UpgradeBtn>()) {
                button->ownerUpgradePanel = eng::Ref<UpgradePanel>(this);
                // List order is record order, and SetUpUpgradePanel relies on it by passing the
                // position as the record index.
                upgradeBtnsList.emplace_back(*button);
            }
        }
    }
    SetUpUpgradePanel();
    if (window) {
        // A shrink from an earlier hide may still be running and would fight the pop-in.
        eng::Tween::Kill(*window);
        window->SetLocalScale(eng::Vec3(0.7f));
        eng::Tween::Scale(*window, 1.0f, 0.25f).SetEase(eng::Ease::OutBack);
    }
}

void UpgradePanel::SetUpUpgradePanel() {
    for (std::size_t i = 0; i < upgradeBtnsList.size(); ++i)
        if (upgradeBtnsList[i]) upgradeBtnsList[i]->SetUpBtn(static_cast<int>(i));
}

void UpgradePanel::HideUpgradePanel() {
    // A hidden panel ignores the call, so no leave is triggered on an inactive object.
    if (!gameObject().activeInTree()) return;
    if (window) {
        eng::Tween::Kill(*window);
        eng::Tween::Scale(*window, 0.7f, 0.2f).SetEase(eng::Ease::InBack);
    }
    // Without an animator nothing would ever end the leave: hide at once.
    if (upgradePanelAnimator && upgradePanelAnimator->HasParameter("Leave"))
        upgradePanelAnimator->SetTrigger("Leave");
    else
        HideUpgradePanel_OnEvent();
}

void UpgradePanel::HideUpgradePanel_OnEvent() {
    gameObject().SetActive(false);
}

bool UpgradePanel::OnAnimationEvent(std::string_view name, int) {
    // False reports the event as not handled here; only the hide event is consumed.
    if (name != kHideEvent) return false;
    HideUpgradePanel_OnEvent();
    return true;
}

}  // namespace game
