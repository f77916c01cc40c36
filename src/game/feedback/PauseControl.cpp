/*
 * The pause button's flag and the settings panel's open state are merged in Apply, which start-up
 * skips but Pause, Resume and each update call. It writes the world's pause flag only when the
 * merged answer changes.
 */
#include "game/feedback/PauseControl.h"

#include "engine/core/World.h"
#include "game/feedback/SettingsPanel.h"

namespace game {

void PauseControl::OnStart() {
    if (pausedScreen) pausedScreen->SetActive(false);
}

void PauseControl::Pause() {
    paused_ = true;
    if (pausedScreen) pausedScreen->SetActive(true);
    Apply();
}

void PauseControl::Resume() {
    paused_ = false;
    if (pausedScreen) pausedScreen->SetActive(false);
    Apply();
}

void PauseControl::OnUpdate() {
    Apply();
}

void PauseControl::OnDisable() {
    // Without a hold of its own it leaves the world's flag alone.
    if (holding_) world().paused = false;
    holding_ = false;
}

void PauseControl::Apply() {
    const bool hold = paused_ || (settings && settings->isOpen());
    if (hold == holding_) return;
    holding_ = hold;
    world().paused = hold;
}

}  // namespace game
