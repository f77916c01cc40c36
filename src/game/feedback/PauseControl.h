#pragma once
// Pausing from the screen: a button on the in-game panel stops game time and shows the paused screen, whose
// resume button starts it again. Game time also stands still while the settings panel is open.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SettingsPanel;

class PauseControl : public eng::Behaviour<PauseControl> {
public:
    eng::Ref<eng::Object> pausedScreen;  // shown while paused from the button
    eng::Ref<SettingsPanel> settings;    // its open panel holds the game too

    void Pause();
    void Resume();
    bool paused() const { return paused_; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "PauseControl"; }

private:
    void Apply();
    bool paused_ = false;
    bool holding_ = false;  // this control stopped game time, and so starts it again
};

}  // namespace game
