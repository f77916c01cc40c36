/*
 * Writes counts into the panel's boxes and makes the changed number swell briefly. Money is shown
 * whatever its value, while a resource's box disappears with its last item. Both paths end in
 * ShowCount, which does nothing for a box without a label.
 */
#include "game/core/InGamePanel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace game {

void InGamePanel::ShowCount(MaterialHudBox& box, int value) {
    if (!box.countTxt) return;
    eng::Text& label = *box.countTxt;
    label.text = std::to_string(value);
    // A punch already running is left to finish, so rapid changes swell the label once.
    if (!eng::Tween::IsTweening(label.transform()))
        eng::Tween::PunchScale(label.transform(), eng::Vec3(0.2f), 0.2f, 10, 1.0f);
}

void InGamePanel::UpdateMoneyCountTxt(int value) {
    if (money_MaterialHudBox) ShowCount(*money_MaterialHudBox, value);
}

void InGamePanel::UpdateResourceCountTxt(int value, int resourceIndex) {
    if (resourceIndex < 0 || resourceIndex >= static_cast<int>(resource_MaterialHudBoxList.size())) return;
    auto& box = resource_MaterialHudBoxList[static_cast<std::size_t>(resourceIndex)];
    if (!box) return;
    if (value <= 0) {
        box->gameObject().SetActive(false);
        return;
    }
    // Switched on for each positive count, so a box hidden at 0 returns with its next item.
    box->gameObject().SetActive(true);
    ShowCount(*box, value);
}

}  // namespace game
