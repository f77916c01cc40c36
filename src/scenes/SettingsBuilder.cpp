// The settings control on the in-game panel: a gear at the top right opening three toggles.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/InGamePanel.h"
#include "game/feedback/PauseControl.h"
#include "game/feedback/SettingsPanel.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::Vec2;

eng::UiRect& Place(eng::Object& o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto& r = o.AddComponent<eng::UiRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

eng::Image& Picture(eng::Object& o, const std::string& sprite, const Vec4& color,
                    bool catchesTouches = false) {
    auto& image = o.AddComponent<eng::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = catchesTouches;
    return image;
}

struct Toggle {
    eng::Image* plate = nullptr;
    eng::Image* icon = nullptr;
};

Toggle MakeToggle(eng::World& w, eng::Object& panel, const std::string& name, float x,
                  const std::string& caption, game::SettingsPanel& settings,
                  void (game::SettingsPanel::*action)()) {
    auto& button = w.CreateObject(name, &panel);
    Place(button, {0, 0.5f}, {x, 10}, {68, 68});
    Toggle t;
    t.plate = &Picture(button, "circle", palette::kWhite);
    button.AddComponent<eng::Button>().onClick.Add(settings, action);
    auto& icon = w.CreateObject("Icon", &button);
    Place(icon, {0.5f, 0.5f}, {0, 0}, {42, 42});
    t.icon = &Picture(icon, "speaker", palette::kWhite);
    auto& label = w.CreateObject("Label", &panel);
    Place(label, {0, 0.5f}, {x, -44}, {96, 24});
    auto& text = label.AddComponent<eng::Text>();
    text.text = caption;
    text.fontSize = 18;
    text.color = palette::kWhite;
    return t;
}

}  // namespace

void BuildSettings(GameSceneContext& ctx) {
    if (!ctx.panel) return;
    eng::World& w = ctx.world;
    auto& root = w.CreateObject("Settings", &ctx.panel->gameObject());
    root.AddComponent<eng::UiRect>().Stretch();
    auto& settings = root.AddComponent<game::SettingsPanel>();

    auto& gear = w.CreateObject("SettingsButton", &root);
    Place(gear, {1, 1}, {-20, -24}, {68, 68}, {1, 1});
    Picture(gear, "circle", {0.10f, 0.12f, 0.20f, 0.55f});
    gear.AddComponent<eng::Button>().onClick.Add(settings, &game::SettingsPanel::TogglePanel);
    auto& gearIcon = w.CreateObject("Icon", &gear);
    Place(gearIcon, {0.5f, 0.5f}, {0, 0}, {46, 46});
    Picture(gearIcon, "gear", palette::kWhite);

    // The panel catches touches so tapping between the toggles does not walk the player.
    auto& panel = w.CreateObject("SettingsPanel", &root);
    Place(panel, {1, 1}, {-20, -104}, {288, 128}, {1, 1});
    Picture(panel, "rounded", {0.10f, 0.12f, 0.20f, 0.75f}, true);
    settings.panel = eng::Ref<eng::Object>(panel);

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
    Place(pauseButton, {1, 1}, {-100, -24}, {68, 68}, {1, 1});
    Picture(pauseButton, "circle", {0.10f, 0.12f, 0.20f, 0.55f});
    pauseButton.AddComponent<eng::Button>().onClick.Add(pause, &game::PauseControl::Pause);
    auto& pauseIcon = w.CreateObject("Icon", &pauseButton);  // one child, as every button's icon
    Place(pauseIcon, {0.5f, 0.5f}, {0, 0}, {46, 46});
    for (float x : {-9.0f, 9.0f}) {
        auto& bar = w.CreateObject("Bar", &pauseIcon);
        Place(bar, {0.5f, 0.5f}, {x, 0}, {11, 32});
        Picture(bar, "white", palette::kWhite);
    }

    // The paused screen covers everything and catches every touch; only its button resumes.
    auto& screen = w.CreateObject("PausedScreen", &root);
    screen.AddComponent<eng::UiRect>().Stretch();
    Picture(screen, "white", {0.05f, 0.08f, 0.15f, 0.6f}, true);
    auto& title = w.CreateObject("Title", &screen);
    Place(title, {0.5f, 0.5f}, {0, 90}, {400, 70});
    auto& titleText = title.AddComponent<eng::Text>();
    titleText.text = "Paused";
    titleText.fontSize = 56;
    titleText.color = palette::kWhite;
    auto& resume = w.CreateObject("ResumeButton", &screen);
    Place(resume, {0.5f, 0.5f}, {0, -20}, {240, 88});
    Picture(resume, "rounded", {0.24f, 0.72f, 0.30f, 1});
    resume.AddComponent<eng::Button>().onClick.Add(pause, &game::PauseControl::Resume);
    auto& resumeLabel = w.CreateObject("Label", &resume);
    resumeLabel.AddComponent<eng::UiRect>().Stretch();
    auto& resumeText = resumeLabel.AddComponent<eng::Text>();
    resumeText.text = "RESUME";
    resumeText.fontSize = 38;
    resumeText.color = palette::kWhite;
    pause.pausedScreen = eng::Ref<eng::Object>(screen);
}

}  // namespace scenes
