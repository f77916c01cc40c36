/*
 * The toggles pass each press to the game manager's audio or haptic record, then Refresh reads the
 * records back and recolours the icons and plates. No setting is stored here, so the display
 * follows the records. A change made elsewhere appears at the next Refresh, for example when the
 * panel is opened.
 */
#include "game/feedback/SettingsPanel.h"

#include "game/core/GameManager.h"

namespace game {

void SettingsPanel::OnStart() {
    if (panel) panel->SetActive(false);
    Refresh();
}

void SettingsPanel::TogglePanel() {
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    Refresh();
}

void SettingsPanel::ToggleMusic() {
    if (!game) return;
    game->audioManager.ToggleMusic();
    Refresh();
}

void SettingsPanel::ToggleSounds() {
    if (!game) return;
    game->audioManager.ToggleSounds();
    Refresh();
}

void SettingsPanel::ToggleVibration() {
    if (!game) return;
    game->hapticManager.DisableVibration();
    Refresh();
}

void SettingsPanel::Refresh() {
    if (!game) return;
    const GameManager& gm = *game;
    // The audio records hold "muted", so they are negated to mean "on".
    Show(musicIcon, musicPlate, !gm.audioManager.MusicMuted, "speaker", "speaker_off");
    Show(soundsIcon, soundsPlate, !gm.audioManager.SoundMuted, "speaker", "speaker_off");
    // Both states use one sprite, so colour alone tells them apart.
    Show(vibrationIcon, vibrationPlate, gm.hapticManager.hapticsEnabled, "vibrate", "vibrate");
}

void SettingsPanel::Show(const eng::Ref<eng::Image>& icon, const eng::Ref<eng::Image>& plate, bool on,
                         const char* onSprite, const char* offSprite) {
    if (icon) {
        icon->sprite = on ? onSprite : offSprite;
        icon->color = on ? onIconColor : offIconColor;
    }
    if (plate) plate->color = on ? onColor : offColor;
}

}  // namespace game
