#pragma once
// The settings control of the in-game panel: a gear button opens a small panel with three toggles (music,
// sounds, vibration) that show their state. The settings themselves are kept by the game manager's audio
// and haptic records, which save them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class GameManager;

class SettingsPanel : public eng::Behaviour<SettingsPanel> {
public:
    eng::Ref<GameManager> game;   // keeps the audio and haptic settings; handed over when the scene is built
    eng::Ref<eng::Object> panel;  // opened and closed by the gear
    eng::Ref<eng::Image> musicIcon;
    eng::Ref<eng::Image> soundsIcon;
    eng::Ref<eng::Image> vibrationIcon;
    eng::Ref<eng::Image> musicPlate;  // the toggles' backgrounds, coloured by state
    eng::Ref<eng::Image> soundsPlate;
    eng::Ref<eng::Image> vibrationPlate;
    eng::Vec4 onColor{0.30f, 0.72f, 0.38f, 1};
    eng::Vec4 offColor{0.55f, 0.57f, 0.62f, 1};
    eng::Vec4 onIconColor{1, 1, 1, 1};
    eng::Vec4 offIconColor{0.85f, 0.86f, 0.90f, 0.8f};

    void TogglePanel();
    void ToggleMusic();
    void ToggleSounds();
    void ToggleVibration();
    // Shows the current settings on the toggles.
    void Refresh();

    bool isOpen() const { return panel && panel->activeSelf(); }

    void OnStart() override;
    std::string_view TypeName() const override { return "SettingsPanel"; }

private:
    void Show(const eng::Ref<eng::Image>& icon, const eng::Ref<eng::Image>& plate, bool on,
              const char* onSprite, const char* offSprite);
};

}  // namespace game
