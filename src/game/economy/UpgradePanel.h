#pragma once
// The on-screen upgrade panel: one button per upgrade, made the first time it is shown and refreshed every
// time. It leaves through its animator's "Leave", whose end event hides it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}

namespace game {

class UpgradeBtn;

class UpgradePanel : public eng::Behaviour<UpgradePanel> {
public:
    static constexpr const char* kHideEvent = "HideUpgradePanel_OnEvent";

    eng::Ref<eng::Animator> upgradePanelAnimator;
    eng::Ref<eng::Object> upgradeBtnPrefab;
    eng::Ref<eng::Transform> upgradeBtnsCollector;
    std::vector<eng::Ref<UpgradeBtn>> upgradeBtnsList;  // button i shows upgrade record i
    eng::Ref<eng::Transform> window;                    // what pops in and shrinks away; empty: nothing moves

    void SetUpUpgradePanel();
    void HideUpgradePanel();
    void HideUpgradePanel_OnEvent();

    void OnEnable() override;
    bool OnAnimationEvent(std::string_view name, int argument) override;
    std::string_view TypeName() const override { return "UpgradePanel"; }
};

}  // namespace game
