// The gameplay cameras: the follow camera over the player, the common camera that shows spots and shakes,
// the camera controllers, the brain on the main camera, and one camera for every named transition.
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/camera/CameraController.h"
#include "game/camera/TransitionManager.h"
#include "game/camera/VirtualCameraController.h"
#include "game/core/GameManager.h"
#include "scenes/GameScene.h"
#include "scenes/Layout.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

// The arcade view: high over the player, a little behind, looking down at kGameplayPitch.
constexpr float kGameplayDistance = 25.0f;
constexpr float kGameplayFov = 42.0f;
// Blend for the lanes' decision cameras and the spots; a transition sets its own while it runs.
constexpr float kDefaultBlend = 1.0f;

eng::VirtualCamera& MakeVirtualCamera(eng::World& w, eng::Object* parent, const std::string& name,
                                      const Vec3& position, const Vec3& euler, float fov) {
    auto& o = Group(w, parent, name, position, euler);
    auto& cam = o.AddComponent<eng::VirtualCamera>();
    cam.fieldOfView = fov;
    return cam;
}

// Where the later buildings stand around the checkpoint (the plaza and the player's start are at the
// origin, +z is across the border):
//   train line      east of the police zone, its platform by the scanner (layout::kTrackX)
//   sea toll        the north-east shore around (20, 0, 40)
//   assistants' seats north of the plaza, (-6.5, 0, 21)
//   donut shop      north of the plaza, (-4, 0, 17)
//   police car      the police zone east of the lanes, (18, 0, -2)
//   hiring spots    south of the first lane's scanner pad, (-0.4, 0, -6.6)
//   the CEO         arrives on the plaza's north edge, (0, 0, 4)
struct SlotSpot {
    const char* name;
    Vec3 lookAt;
    Vec3 from;  // the camera's offset from the spot
    float transitionDuration = 2.0f;
    float stayTime = 1.0f;
    bool returnBack = true;
    bool disablePlayerMovement = false;
};

const SlotSpot kSlots[] = {
    {"TrainCamera", {layout::kTrackX, 0, layout::kScannerZ + 3}, {-10, 12, -12}},
    {"SeaTollCamera", {20, 0, 40}, {-8, 14, -16}},
    {"Tired Assistant", {-8, 1, 21}, {-5, 6, -7}},
    {"Donut Shop", {-4, 0, 17}, {3, 8, -9}},
    {"Police Car", {18, 0, -2}, {-6, 9, -10}},
    {"Assistant Show", {-0.4f, 0, -6.6f}, {-4, 8, -9}, 2.0f, 1.5f, true, true},
    // The dialogue holds the view on the CEO until its end asks for the next transition.
    {"CEO_Camera", {0, 1, 4}, {2, 4, -7}, 1.5f, 1.0f, false, false},
    {"CEO_TrainCamera", {layout::kTrackX, 0, layout::kScannerZ + 3}, {-12, 10, -6}, 2.0f, 1.5f, true, true},
    {"Transition Name", {0, 0, 10}, {0, 28, -22}},
};

}  // namespace

void BuildCameras(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    auto& root = Group(w, nullptr, "Cameras");

    if (ctx.mainCamera) ctx.mainCamera->AddComponent<eng::CameraBrain>().defaultBlend = kDefaultBlend;

    // The gameplay set-up: placed at its offset from the player; the controller keeps that offset.
    auto& holder = Group(w, &root, "CamsHolder");
    eng::Transform* player = ctx.player ? &ctx.player->transform() : nullptr;
    const float pitch = glm::radians(kGameplayPitch);
    const Vec3 offset(0, kGameplayDistance * std::sin(pitch), -kGameplayDistance * std::cos(pitch));
    const Vec3 anchor = player ? player->position() : Vec3(0);
    auto& gameplay =
        MakeVirtualCamera(w, &root, "GameplayCamera", anchor + offset, {kGameplayPitch, 0, 0}, kGameplayFov);
    ctx.tutorialTargets.gameplayCamera = &gameplay;
    if (player) {
        gameplay.follow = eng::Ref<eng::Transform>(*player);
        gameplay.damping = 0.12f;
    }

    // The common camera: spots, and the construction shake through its noise.
    auto& common =
        MakeVirtualCamera(w, &root, "CommonCamera", anchor + offset, {kGameplayPitch, 0, 0}, kGameplayFov);
    common.noise.positionAmplitude = Vec3(0.25f, 0.25f, 0.1f);
    common.noise.rotationAmplitude = Vec3(0.8f, 0.8f, 0.4f);
    common.noise.frequency = 12.0f;

    auto& control = w.CreateObject("CameraControl", &root);
    auto& follow = control.AddComponent<game::CameraController>();
    follow.followWithcode = false;  // the virtual camera's own follow does it, damped
    follow.firstCameraHelperIndex = 0;
    auto& controller = control.AddComponent<game::VirtualCameraController>();
    controller.cameraController = eng::Ref<game::CameraController>(follow);
    controller.camsHolder = eng::Ref<eng::Transform>(holder.transform());
    controller.transitionSeconds = 2.0f;
    controller.commonCameraHelper.virtualCam = eng::Ref<eng::VirtualCamera>(common);
    game::CameraHelper main;
    if (player) main.target = eng::Ref<eng::Transform>(*player);
    main.virtualCam = eng::Ref<eng::VirtualCamera>(gameplay);
    controller.mainCameraHelpersList = {main};

    // Named transitions: each slot's camera rests at 0 until its transition raises it.
    auto& transitions = Group(w, &root, "TransitionCameras");
    for (const SlotSpot& spot : kSlots) {
        auto& cam = MakeVirtualCamera(w, &transitions, spot.name, spot.lookAt + spot.from, Vec3(0), 40.0f);
        cam.transform().LookAt(spot.lookAt);
        if (!ctx.gameManager) continue;
        game::TransitionManager::CameraSlot slot;
        slot.name = spot.name;
        slot.camera = eng::Ref<eng::VirtualCamera>(cam);
        slot.transitionDuration = spot.transitionDuration;
        slot.stayTime = spot.stayTime;
        slot.returnBack = spot.returnBack;
        slot.disablePlayerMovement = spot.disablePlayerMovement;
        ctx.gameManager->transitionManager.slots.push_back(slot);
    }
}

}  // namespace scenes
