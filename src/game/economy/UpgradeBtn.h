#pragma once
// One button of the upgrade panel: the upgrade's icon, name, level and next price (or "MAX"). It can be
// pressed only when the next level exists and the player could pay for it when the panel was set up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneAction.h"
#include "engine/math/Math.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class UpgradePanel;

class UpgradeBtn : public eng::Behaviour<UpgradeBtn> {
public:
    eng::Ref<eng::Transform> iconHolder;
    eng::Ref<eng::Text> upgradeStatusTxt;  // the upgrade's name
    eng::Ref<eng::Text> lvlTxt;
    eng::Ref<eng::Text> priceTxt;  // the next price, or "MAX"
    eng::Ref<UpgradePanel> ownerUpgradePanel;
    eng::SceneAction afterBuyUpgradeEvent;  // copied from the record; applies the level
    bool interactable = false;
    int upgradeStatsIndex = 0;
    eng::Ref<eng::Transform> upgradeBtnTransform;  // scaled while pressed
    eng::Ref<eng::Image> bgImg;
    eng::Vec4 normalColor{1, 1, 1, 1};
    eng::Vec4 pointerDownColor{0.85f, 0.85f, 0.85f, 1};
    eng::Vec4 disableColor{0.55f, 0.55f, 0.55f, 1};

    void SetUpBtn(int _upgradeStatsIndex);
    void OnPointerDown();
    void OnPointerUp();
    void OnClickUpgrade();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "UpgradeBtn"; }

private:
    std::vector<int> pricesArr;
    int upgradeIndex = -1;
};

}  // namespace game
