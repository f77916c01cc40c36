/*
 * Wires the player's components to each other inside one BuildScene call and keeps plain pointers
 * to the ones that tests read or change. A test calls Build first, then alternates Stick with
 * world steps and reads the result from position() or from the components. Stick and position()
 * work on the world built last, so building again redirects both. A derived fixture extends the
 * scene through the `more` callback instead of building its own.
 */
#pragma once
// A small walkable scene for player tests: the managers, the in-game panel with its joystick, a camera
// looking along the ground, a square of ground on the ground layer and the player standing on it.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRect.h"
#include "game/GameTestSupport.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/core/UIController.h"
#include "game/player/CharacterAnimations.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

namespace game::test {

// Used both for the ground object and for the movement's layer mask; if the two differed, the
// ground check would not find the ground.
inline constexpr int kGroundLayer = 8;
inline constexpr float kGroundHalf = 10.0f;  // the ground covers x and z in [-10, 10]; its top is y = 0

// The pointers own nothing: they point into the last built world and dangle once it is destroyed,
// as happens at the end of each row in a table test, until Build runs again.
class PlayerScene : public GameTest {
protected:
    // `more` adds to the scene while it is built (before any hook runs).
    void Build(const std::function<void(eng::World&)>& more = {}) { Build(world, more); }
    // The same scene in another world, for tables that want a fresh scene per row.
    void Build(eng::World& into, const std::function<void(eng::World&)>& more = {}) {
        // Remembered so that Stick feeds the same world that the pointers below belong to.
        built = &into;
        into.BuildScene([&](eng::World& w) {
            gm = &w.CreateObject("GameManager").AddComponent<GameManager>();
            gm->resourcesManager.resourcesList = {{"Goods", 0, 2}};
            w.CreateObject("GameController").AddComponent<GameController>();

            auto& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<eng::Canvas>();
            auto& ui = canvas.AddComponent<UIController>();
            auto& panelObject = w.CreateObject("InGamePanel", &canvas);
            panelObject.AddComponent<eng::UiRect>().Stretch();
            auto& panel = panelObject.AddComponent<InGamePanel>();
            ui.inGamePanel = eng::Ref<InGamePanel>(panel);
            panel.joystick = eng::Ref<eng::Joystick>(
                w.CreateObject("Joystick", &panelObject).AddComponent<eng::Joystick>());

            camera = &w.CreateObject("Main Camera").AddComponent<eng::Camera>();
            camera->transform().SetPosition({0, 1, -10});

            auto& ground = w.CreateObject("Ground");
            ground.SetLayer(kGroundLayer);
            // The box is 1 high and centred at -0.5, so its top is at -0.5 + 0.5 = 0.
            ground.transform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<eng::BoxCollider>().size = {2 * kGroundHalf, 1, 2 * kGroundHalf};

            player = &w.CreateObject("Player");
            player->SetTag("Player");
            player->transform().SetPosition({0, 0.02f, 0});
            cc = &player->AddComponent<eng::CharacterController>();
            cc->center = {0, 1, 0};
            cc->radius = 0.4f;
            movement = &player->AddComponent<PlayerMovement>();
            movement->characterController = eng::Ref<eng::CharacterController>(*cc);
            movement->groundLayer = eng::LayerMask::Of({kGroundLayer});
            auto& feet = w.CreateObject("GroundCheck", player);
            movement->groundCheck = eng::Ref<eng::Transform>(feet.transform());
            auto& ahead = w.CreateObject("ForwardChecker", player);
            // As a child of the player it swings round with it: from x = 9.5, a turn toward +x
            // puts it at 10.1, just past the edge at 10.
            ahead.transform().SetLocalPosition({0, 0, 0.6f});
            ahead.transform().SetLocalScale({0.1f, 0.3f, 0.1f});
            movement->forwardChecker = eng::Ref<eng::Transform>(ahead.transform());

            auto& model = w.CreateObject("Model", player);
            animator = &model.AddComponent<eng::Animator>();
            animator->AddParameter("speed", eng::Animator::Kind::Float);
            animator->AddParameter("IdleIndex", eng::Animator::Kind::Float);
            animator->AddParameter("GoIdle", eng::Animator::Kind::Trigger);
            animations = &player->AddComponent<CharacterAnimations>();
            animations->animator = eng::Ref<eng::Animator>(*animator);

            controller = &player->AddComponent<PlayerController>();
            controller->playerMovement = eng::Ref<PlayerMovement>(*movement);
            controller->rig = eng::Ref<eng::Animator>(*animator);

            // Last, so the callback can use the pointers set above and overwrite any setting.
            if (more) more(w);
        });
    }

    // The stick as the keys give it: held until changed.
    void Stick(float h, float v) {
        // Needs an earlier Build, since `built` is null until then. Both axes are replaced at
        // once, so Stick(0, 0) is the way to let go.
        eng::InputFrame input;
        input.moveAxis = {h, v};
        built->GetSystem<eng::UiInput>().SubmitInput(input);
    }
    eng::Vec3 position() const { return player->transform().position(); }

    eng::World* built = nullptr;
    GameManager* gm = nullptr;
    eng::Camera* camera = nullptr;
    eng::Object* player = nullptr;
    eng::CharacterController* cc = nullptr;
    PlayerMovement* movement = nullptr;
    eng::Animator* animator = nullptr;
    CharacterAnimations* animations = nullptr;
    PlayerController* controller = nullptr;
};

}  // namespace game::test
