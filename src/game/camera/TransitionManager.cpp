#include "game/camera/TransitionManager.h"

#include "engine/core/Debug.h"

namespace game {

float TransitionManager::DoTransition(const std::string&) {
    eng::Debug::LogError("<color=red><b>Camera Not Found!</b></color>");
    return -1.0f;
}
void TransitionManager::ResetCameras() {}

}  // namespace game
