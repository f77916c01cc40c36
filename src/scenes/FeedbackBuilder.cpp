// The feedback tables of the game manager: sounds, vibrations and the particle effects' templates; the lines
// on screen that tell the player what happened and whether progress is being saved.
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/feedback/SaveNotice.h"
#include "game/feedback/ScreenMessages.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using Mode = game::AudioManager::SoundPlayMode;

// How one effect looks: a single burst that removes its object when its last particle is gone.
struct Burst {
    // Used twice: as the template object's name and as the key of its entry in the effects table.
    const char* name;
    int count;
    float speed;
    float spreadAngle;
    float gravity;
    float size;
    // Above 1 the particle grows as it fades out of life, below 1 it shrinks: "roadDust" goes from
    // 0.55 to 0.55 * 2.0 = 1.1, "donutPop" from 0.18 to 0.018.
    float endSize;  // relative to the start size
    float lifetime;
    float radius;
    Vec4 color;
};

// Turns one row of the burst table into a template object carrying a configured particle system.
// The caller stores a reference to the returned object, so the object belongs to the world and not
// to the table.
eng::Object& EffectTemplate(eng::World& w, const Burst& b) {
    auto& root = Template(w, b.name);
    auto& p = root.AddComponent<eng::ParticleSystem>();
    p.duration = 0.1f;
    p.looping = false;
    p.playOnAwake = true;
    p.destroyWhenDone = true;
    p.burstCount = b.count;
    // With no continuous emission, the burst count alone decides how many particles appear.
    p.rate = 0.0f;
    p.startSpeed = b.speed;
    // The spread scales with the speed, so slow puffs and fast bursts vary in proportion: 5.5
    // gives 1.925, 1.6 gives 0.56.
    p.speedSpread = b.speed * 0.35f;
    p.spreadAngle = b.spreadAngle;
    p.gravity = b.gravity;
    p.startSize = b.size;
    p.endSizeFactor = b.endSize;
    p.lifetime = b.lifetime;
    p.shapeRadius = b.radius;
    p.startColor = b.color;
    return root;
}

}  // namespace

// The line of text that tells the player what just happened, under the hint banner; touches pass through.
void BuildScreenMessages(eng::World& w, eng::Object& parent) {
    auto& line = w.CreateObject("ScreenMessage", &parent);
    UiBox(line, {0.5f, 1}, {0, -220}, {500, 64}, {0.5f, 1});
    auto& group = line.AddComponent<eng::CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    UiPicture(line, "rounded", {0.45f, 0.07f, 0.05f, 0.9f});
    auto& words = w.CreateObject("Words", &line);
    UiFill(words);
    auto& text = words.AddComponent<eng::Text>();
    text.fontSize = 28;
    text.color = palette::kWhite;
    auto& messages = line.AddComponent<game::ScreenMessages>();
    messages.group = eng::Ref<eng::CanvasGroup>(group);
    messages.label = eng::Ref<eng::Text>(text);
}

// A thin plate at the foot of the screen, below where the joystick is usually held and clear of the panels.
void BuildSaveNotice(eng::World& w, eng::Object& parent) {
    auto& notice = w.CreateObject("SaveNotice", &parent);
    UiBox(notice, {0.5f, 0}, {0, 14}, {500, 40}, {0.5f, 0});
    auto& plate = w.CreateObject("Plate", &notice);
    UiFill(plate);
    UiPicture(plate, "rounded", {0.06f, 0.08f, 0.14f, 0.85f});
    auto& words = w.CreateObject("Words", &plate);
    UiFill(words);
    auto& text = words.AddComponent<eng::Text>();
    text.fontSize = 18;
    text.color = {1.0f, 0.80f, 0.30f, 1};
    auto& component = notice.AddComponent<game::SaveNotice>();
    component.plate = eng::Ref<eng::Object>(plate);
    component.label = eng::Ref<eng::Text>(text);
}

void BuildFeedback(GameSceneContext& ctx) {
    if (!ctx.gameManager) return;
    eng::World& w = ctx.world;
    game::GameManager& gm = *ctx.gameManager;
    if (eng::Object* parent = ctx.panel ? &ctx.panel->gameObject() : ctx.canvas)
        BuildScreenMessages(w, *parent);
    if (ctx.canvas) BuildSaveNotice(w, *ctx.canvas);

    // Names match the clips the program's mixer makes.
    gm.audioManager.musicName = "theme";
    gm.audioManager.sounds.clear();
    const auto sound = [&](Mode mode, const char* name, float volume, bool loop = false) {
        game::AudioManager::Sound s;
        s.soundPlayMode = mode;
        s.name = s.clip = name;
        s.volume = volume;
        s.loop = loop;
        gm.audioManager.sounds.push_back(s);
    };
    sound(Mode::Overwrite, "theme", 0.45f, true);
    sound(Mode::Overwrite, "pop", 0.8f);
    sound(Mode::Overwrite, "coin", 0.7f);
    sound(Mode::Overwrite, "cash", 0.8f);
    sound(Mode::Overwrite, "whoosh", 0.6f);
    sound(Mode::Overwrite, "click", 0.7f);
    sound(Mode::Overwrite, "scan", 0.6f);
    sound(Mode::Overwrite, "beep_yes", 0.7f);
    sound(Mode::Overwrite, "beep_no", 0.7f);
    sound(Mode::Overwrite, "smash", 0.9f);
    sound(Mode::Wait, "cheer", 0.8f);  // celebrations queue instead of cutting each other off
    sound(Mode::Overwrite, "step", 0.35f);

    gm.hapticManager.haptics = {{"MoneyPickUp", 40}, {"MoneyBoom", 80}};

    const Vec4 cashGreen = palette::kMoney;
    const Vec4 gold{0.98f, 0.82f, 0.25f, 1};
    const Vec4 dust{0.64f, 0.51f, 0.36f, 0.9f};
    const Vec4 puff{0.97f, 0.97f, 0.95f, 0.9f};
    const Vec4 icing{0.96f, 0.55f, 0.72f, 1};
    const Vec4 scannerBlue{0.70f, 0.88f, 1.0f, 0.9f};
    const Burst bursts[] = {
        {"moneyBoom", 26, 4.5f, 70, 7, 0.28f, 0.4f, 0.8f, 0.2f, cashGreen},
        {"moneyThrow", 10, 3.0f, 35, 5, 0.22f, 0.3f, 0.6f, 0.1f, cashGreen},
        {"donut", 18, 3.0f, 60, 4, 0.22f, 0.2f, 0.8f, 0.2f, icing},
        {"donutPop", 12, 2.5f, 80, 3, 0.18f, 0.1f, 0.5f, 0.1f, icing},
        {"changePuff", 22, 1.6f, 180, 0, 0.45f, 1.8f, 0.7f, 0.4f, puff},
        {"upgrade", 32, 5.5f, 40, 4, 0.30f, 0.2f, 1.0f, 0.4f, gold},
        {"exchange", 16, 3.5f, 45, 5, 0.25f, 0.3f, 0.7f, 0.2f, gold},
        {"roadDust", 30, 1.8f, 85, 0.5f, 0.55f, 2.0f, 1.1f, 1.8f, dust},
        {"puff", 18, 1.8f, 180, 0, 0.45f, 1.6f, 0.6f, 0.3f, puff},
        {"scannerPuff", 20, 2.0f, 180, 0, 0.40f, 1.6f, 0.6f, 0.5f, scannerBlue},
    };
    gm.VFX_Manager.VFX_Effects.clear();
    for (const Burst& b : bursts)
        gm.VFX_Manager.VFX_Effects.push_back({b.name, eng::Ref<eng::Object>(EffectTemplate(w, b))});
}

}  // namespace scenes
