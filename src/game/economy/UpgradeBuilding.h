#pragma once
// The upgrade station: its pad's actions open and close the upgrade panel.
#include "engine/core/Component.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class UpgradePanel;

class UpgradeBuilding : public eng::Behaviour<UpgradeBuilding> {
public:
    eng::Ref<UpgradePanel> upgradePanel;

    void ShowUpgradePanel();
    void HideUpgradePanel();
    std::string_view TypeName() const override { return "UpgradeBuilding"; }
};

}  // namespace game
