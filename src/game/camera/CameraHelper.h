#pragma once
// One gameplay camera set-up: a virtual camera that keeps a fixed offset to what it follows.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace game {

struct CameraHelper {
    eng::Ref<eng::Transform> target;  // its position is the anchor
    eng::Ref<eng::VirtualCamera> virtualCam;
    eng::Vec3 offset{0};  // camera minus target, measured when the game starts
};

}  // namespace game
