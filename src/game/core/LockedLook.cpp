/*
 * Switches the view only when its state differs from the button's, since Show runs every frame.
 */
#include "game/core/LockedLook.h"

#include "engine/ui/Button.h"

namespace game {

void LockedLook::Show() const {
    if (!button || !lockedView) return;
    const bool locked = !button->IsInteractable();
    if (lockedView->activeSelf() != locked) lockedView->SetActive(locked);
}

}  // namespace game
