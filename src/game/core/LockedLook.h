#pragma once
// Makes a button look locked while it takes no presses (a decision the tutorial has not asked for yet):
// `lockedView`, drawn over the button (a dark veil and a padlock), shows exactly while the button is not
// interactable.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
}

namespace game {

class LockedLook : public eng::Behaviour<LockedLook> {
public:
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Object> lockedView;

    void OnEnable() override { Show(); }
    // After the frame's gameplay, which locks and unlocks the buttons.
    void OnLateUpdate() override { Show(); }
    std::string_view TypeName() const override { return "LockedLook"; }

private:
    void Show() const;
};

}  // namespace game
