/*
 * Gives camera tests a ready-wired scene and direct pointers to its parts. A test calls Build
 * first, adding or changing things through its callback, then steps the world and reads camera
 * positions or the name of the live camera. The helper and slot makers and the access to the
 * transition manager use what Build has set, so they come after it or inside its callback.
 */
#pragma once
// A small scene for camera tests: the game manager, the main camera with its brain, a player, two gameplay
// set-ups, the common camera, a lane-style decision camera, the camera controllers and two transition
// cameras ("Alpha", "Beta") that the tests make slots for.
#include <cmath>
#include <functional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/GameTestSupport.h"
#include "game/camera/CameraController.h"
#include "game/camera/TransitionManager.h"
#include "game/camera/VirtualCameraController.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

namespace game::test {

// Shared with the tests so that they can time their steps by the same blend the brain uses.
inline constexpr float kSceneBlend = 0.5f;

class CameraScene : public GameTest {
protected:
    // `more` adds to the scene while it is built (before any hook runs).
    void Build(const std::function<void(eng::World&)>& more = {}) {
        world.BuildScene([&](eng::World& w) {
            gm = &w.CreateObject("GameManager").AddComponent<GameManager>();

            auto& main = w.CreateObject("Main Camera");
            main.AddComponent<eng::Camera>();
            brain = &main.AddComponent<eng::CameraBrain>();
            brain->defaultBlend = kSceneBlend;

            player = &w.CreateObject("Player");
            player->SetTag("Player");
            playerController = &player->AddComponent<PlayerController>();
            movement = &player->AddComponent<PlayerMovement>();
            playerController->playerMovement = eng::Ref<PlayerMovement>(*movement);

            auto& cams = w.CreateObject("Cameras");
            // A root object left at the origin, apart from the cameras' parent, so positions under
            // it match world positions until a test moves it.
            holder = &w.CreateObject("CamsHolder");
            gameplay = Cam(w, cams, "Gameplay", {0, 10, -8});
            gameplay2 = Cam(w, cams, "Gameplay2", {4, 12, -6});
            common = Cam(w, cams, "Common", {0, 20, 0});
            decision = Cam(w, cams, "Decision", {10, 5, 0});
            alpha = Cam(w, cams, "Alpha", {-20, 8, 0});
            beta = Cam(w, cams, "Beta", {20, 8, 0});

            auto& control = w.CreateObject("CameraControl");
            follow = &control.AddComponent<CameraController>();
            controller = &control.AddComponent<VirtualCameraController>();
            controller->cameraController = eng::Ref<CameraController>(*follow);
            controller->camsHolder = eng::Ref<eng::Transform>(holder->transform());
            controller->commonCameraHelper.virtualCam = eng::Ref<eng::VirtualCamera>(*common);
            // The order matters to tests that pick a set-up by index: 0 is gameplay and 1 is
            // gameplay2.
            controller->mainCameraHelpersList = {Helper(*gameplay), Helper(*gameplay2)};
            // Runs last, when the pointers are set and the controllers wired, so the callback can
            // change their settings. An empty function is skipped, as calling it would throw.
            if (more) more(w);
        });
    }

    // Reads the player, so it must not run before Build has created it.
    CameraHelper Helper(eng::VirtualCamera& cam) const {
        CameraHelper h;
        h.target = eng::Ref<eng::Transform>(player->transform());
        h.virtualCam = eng::Ref<eng::VirtualCamera>(cam);
        return h;
    }
    TransitionManager::CameraSlot Slot(const std::string& name, eng::VirtualCamera& cam) const {
        TransitionManager::CameraSlot s;
        s.name = name;
        s.camera = eng::Ref<eng::VirtualCamera>(cam);
        return s;
    }
    TransitionManager& transitions() { return gm->transitionManager; }

    // Steps whole frames until `seconds` of real time have passed.
    void StepReal(double seconds) {
        // The small allowance absorbs rounding in the summed frame times. Without it, 0.5 s at
        // 1/60 s a frame could take 31 frames in place of 30. Zero seconds takes no step.
        const double end = world.realTime() + seconds - 1e-9;
        while (world.realTime() < end) world.Step();
    }
    // Gives an empty name when the brain has no live camera, so a comparison fails cleanly and no
    // null pointer is followed.
    std::string Live() const {
        const eng::VirtualCamera* cam = brain->liveCamera();
        return cam ? cam->gameObject().name() : "";
    }

    // These pointers do not own anything: the objects belong to the world. They are null until
    // Build runs, and destroying an object in a test leaves its pointer dangling.
    GameManager* gm = nullptr;
    eng::CameraBrain* brain = nullptr;
    eng::Object* player = nullptr;
    PlayerController* playerController = nullptr;
    PlayerMovement* movement = nullptr;
    eng::Object* holder = nullptr;
    eng::VirtualCamera* gameplay = nullptr;
    eng::VirtualCamera* gameplay2 = nullptr;
    eng::VirtualCamera* common = nullptr;
    eng::VirtualCamera* decision = nullptr;
    eng::VirtualCamera* alpha = nullptr;
    eng::VirtualCamera* beta = nullptr;
    CameraController* follow = nullptr;
    VirtualCameraController* controller = nullptr;

private:
    static eng::VirtualCamera* Cam(eng::World& w, eng::Object& parent, const std::string& name,
                                   eng::Vec3 at) {
        auto& o = w.CreateObject(name, &parent);
        o.transform().SetPosition(at);
        return &o.AddComponent<eng::VirtualCamera>();
    }
};

}  // namespace game::test
