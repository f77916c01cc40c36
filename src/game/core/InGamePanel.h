#pragma once
// The on-screen panel: the joystick and a counter box for money and for each resource.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Joystick.h"
#include "game/core/MaterialHudBox.h"

namespace game {

class InGamePanel : public eng::Behaviour<InGamePanel> {
public:
    eng::Ref<eng::Joystick> joystick;
    eng::Ref<MaterialHudBox> money_MaterialHudBox;
    std::vector<eng::Ref<MaterialHudBox>> resource_MaterialHudBoxList;

    void UpdateMoneyCountTxt(int value);
    // A count of 0 or less hides the resource's box.
    void UpdateResourceCountTxt(int value, int resourceIndex);

    std::string_view TypeName() const override { return "InGamePanel"; }

private:
    static void ShowCount(MaterialHudBox& box, int value);
};

}  // namespace game
