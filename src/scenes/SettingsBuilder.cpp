// The settings control on the in-game panel: a gear at the top right opening three toggles.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/feedback/PauseControl.h"
#include "game/feedback/SettingsPanel.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::Vec2;

// Pictures here ignore touches unless asked. Only the settings panel and the paused screen pass
// true; the buttons' plates and icons keep the default.
eng::Image& Picture(eng::Object& o, const std::string& sprite, const Vec4& color,
                    bool catchesTouches = false) {
    auto& image = UiPicture(o, sprite, color);
    image.raycastTarget = catchesTouches;
    return image;
}

// The two pictures of a toggle, on their way from MakeToggle to the references in SettingsPanel.
// The pointers own nothing.
struct Toggle {
    eng::Image* plate = nullptr;
    eng::Image* icon = nullptr;
};

// Builds one toggle as a round button with its caption below, both centred on `x` from the panel's
// left edge. The caption is a child of the panel, not of the button, so the button's one child is
// its icon. `action` is called on `settings` at each click, so that component has to live as long
// as the button.
Toggle MakeToggle(eng::World& w, eng::Object& panel, const std::string& name, float x,
                  const std::string& caption, game::SettingsPanel& settings,
                  void (game::SettingsPanel::*action)()) {
    auto& button = w.CreateObject(name, &panel);
    // Measured from the panel's middle, the circle spans y -24 to 44 and the caption -56 to -32,
    // which leaves 8 units between them and 8 below, in a panel 128 high.
    UiBox(button, {0, 0.5f}, {x, 10}, {68, 68});
    Toggle t;
    t.plate = &Picture(button, "circle", palette::kWhite);
    button.AddComponent<eng::Button>().onClick.Add(settings, action);
    auto& icon = w.CreateObject("Icon", &button);
    UiBox(icon, {0.5f, 0.5f}, {0, 0}, {42, 42});
    t.icon = &Picture(icon, "speaker", palette::kWhite);
    auto& label = w.CreateObject("Label", &panel);
    UiBox(label, {0, 0.5f}, {x, -44}, {96, 24});
    UiText(label, caption, 18, palette::kWhite);
    return t;
}

}  // namespace

void BuildSettings(GameSceneContext& ctx) {
    // The controls hang under the in-game panel, so without one nothing is built.
    if (!ctx.panel) return;
    eng::World& w = ctx.world;
    auto& root = w.CreateObject("Settings", &ctx.panel->gameObject());
    UiFill(root);
    auto& settings = root.AddComponent<game::SettingsPanel>();
    // A missing game manager does not stop the build; `game` just stays unset.
    if (ctx.gameManager) settings.game = eng::Ref<game::GameManager>(*ctx.gameManager);

    auto& gear = w.CreateObject("SettingsButton", &root);
    // Anchor and pivot are both the top right corner, so the offset is the margin: the gear spans
    // 20 to 88 units from the right edge and 24 to 92 from the top.
    UiBox(gear, {1, 1}, {-20, -24}, {68, 68}, {1, 1});
    Picture(gear, "circle", {0.10f, 0.12f, 0.20f, 0.55f});
    SeeThroughHud(gear);
    gear.AddComponent<eng::Button>().onClick.Add(settings, &game::SettingsPanel::TogglePanel);
    auto& gearIcon = w.CreateObject("Icon", &gear);
    UiBox(gearIcon, {0.5f, 0.5f}, {0, 0}, {46, 46});
    Picture(gearIcon, "gear", palette::kWhite);

    // The panel catches touches so tapping between the toggles does not walk the player.
    auto& panel = w.CreateObject("SettingsPanel", &root);
    // The top edge at 104 leaves 12 units under the gear, which ends at 92. Move the two together.
    UiBox(panel, {1, 1}, {-20, -104}, {288, 128}, {1, 1});
    Picture(panel, "rounded", {0.10f, 0.12f, 0.20f, 0.75f}, true);
    settings.panel = eng::Ref<eng::Object>(panel);

    // Centres at 52, 144 and 236 stand 92 apart. With circles 68 wide that leaves 24 between them
    // and 18 at each end of the panel's 288, so a fourth toggle needs a wider panel.
    const Toggle music =
        MakeToggle(w, panel, "MusicToggle", 52, "Music", settings, &game::SettingsPanel::ToggleMusic);
    const Toggle sounds =
        MakeToggle(w, panel, "SoundsToggle", 144, "Sounds", settings, &game::SettingsPanel::ToggleSounds);
    const Toggle vibration = MakeToggle(w, panel, "VibrationToggle", 236, "Vibration", settings,
                                        &game::SettingsPanel::ToggleVibration);
    settings.musicPlate = eng::Ref<eng::Image>(*music.plate);
    settings.musicIcon = eng::Ref<eng::Image>(*music.icon);
    settings.soundsPlate = eng::Ref<eng::Image>(*sounds.plate);
    settings.soundsIcon = eng::Ref<eng::Image>(*sounds.icon);
    settings.vibrationPlate = eng::Ref<eng::Image>(*vibration.plate);
    settings.vibrationIcon = eng::Ref<eng::Image>(*vibration.icon);

    // Pause, for a touch screen: a button left of the gear, and a paused screen with a resume button.
    auto& pause = root.AddComponent<game::PauseControl>();
    pause.settings = eng::Ref<game::SettingsPanel>(settings);
    auto& pauseButton = w.CreateObject("PauseButton", &root);
    // The right edge at 100 leaves 12 units beside the gear, whose left edge is at 88.
    UiBox(pauseButton, {1, 1}, {-100, -24}, {68, 68}, {1, 1});
    SeeThroughHud(pauseButton);
    Picture(pauseButton, "circle", {0.10f, 0.12f, 0.20f, 0.55f});
    pauseButton.AddComponent<eng::Button>().onClick.Add(pause, &game::PauseControl::Pause);
    auto& pauseIcon = w.CreateObject("Icon", &pauseButton);  // one child, as every button's icon
    UiBox(pauseIcon, {0.5f, 0.5f}, {0, 0}, {46, 46});
    // Two bars 11 wide, centred 9 to either side, leave a gap of 7 between them. Both go under the
    // Icon object so that the button itself keeps a single child.
    for (float x : {-9.0f, 9.0f}) {
        auto& bar = w.CreateObject("Bar", &pauseIcon);
        UiBox(bar, {0.5f, 0.5f}, {x, 0}, {11, 32});
        Picture(bar, "white", palette::kWhite);
    }

    // The paused screen covers everything and catches every touch; only its button resumes.
    auto& screen = w.CreateObject("PausedScreen", &root);
    // Made after the gear, the panel and the pause button, and stretched over the whole root,
    // since it has to cover them all.
    UiFill(screen);
    Picture(screen, "white", {0.05f, 0.08f, 0.15f, 0.6f}, true);
    auto& title = w.CreateObject("Title", &screen);
    UiBox(title, {0.5f, 0.5f}, {0, 90}, {400, 70});
    UiText(title, "Paused", 56, palette::kWhite);
    auto& resume = w.CreateObject("ResumeButton", &screen);
    UiBox(resume, {0.5f, 0.5f}, {0, -20}, {240, 88});
    Picture(resume, "rounded", {0.24f, 0.72f, 0.30f, 1});
    resume.AddComponent<eng::Button>().onClick.Add(pause, &game::PauseControl::Resume);
    auto& resumeLabel = w.CreateObject("Label", &resume);
    UiFill(resumeLabel);
    UiText(resumeLabel, "RESUME", 38, palette::kWhite);
    pause.pausedScreen = eng::Ref<eng::Object>(screen);
}

}  // namespace scenes
