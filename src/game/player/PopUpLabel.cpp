/*
 * Spawns the money label over the player and, on enabling, starts its timed pop, rise, fade and
 * removal together.
 */
#include "game/player/PopUpLabel.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/player/PlayerController.h"

namespace game {

// Without a money pop-up prefab nothing happens. Without an in-game panel the label is created
// with no parent, and without a player or main camera it is not repositioned.
void PopUpLabel::ShowMoney(eng::World& world, int amount) {
    if (!GameManager::instance || !GameManager::instance->moneyPopUp) return;
    eng::Object* panel = nullptr;
    if (UIController::instance && UIController::instance->inGamePanel)
        panel = &UIController::instance->inGamePanel->gameObject();
    eng::Object& label = world.Instantiate(*GameManager::instance->moneyPopUp, panel);
    if (PlayerController::instance) {
        if (const eng::Camera* camera = eng::Camera::main()) {
            const eng::Vec3 screen =
                camera->WorldToScreenPoint(PlayerController::instance->transform().position());
            if (auto* rect = label.GetComponent<eng::UiRect>()) rect->SetScreenPosition(eng::Vec2(screen));
        }
    }
    if (eng::Object* text = label.Child(1))
        if (auto* t = text->GetComponent<eng::Text>()) t->text = "+" + std::to_string(amount);
}

void PopUpLabel::OnEnable() {
    eng::Transform& t = transform();
    t.SetLocalScale(eng::Vec3(0.6f));
    eng::Tween::Scale(t, eng::Vec3(1), 0.25f).SetEase(eng::Ease::OutBack);
    // Rise, fade and removal end together: with a lifetime of 0.9 the fade waits 0.54 seconds and
    // then runs for 0.36. Changing lifetime rescales all three, but not the 0.25 second pop.
    eng::Tween::LocalMoveY(t, t.localPosition().y + rise, lifetime).SetEase(eng::Ease::OutSine);
    if (auto* group = GetComponent<eng::CanvasGroup>())
        eng::Tween::Fade(*group, 0.0f, lifetime * 0.4f).SetDelay(lifetime * 0.6f);
    world().Destroy(gameObject(), lifetime);
}

}  // namespace game
