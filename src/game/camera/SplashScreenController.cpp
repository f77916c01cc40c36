#include "game/camera/SplashScreenController.h"

#include "engine/core/World.h"

namespace game {

void SplashScreenController::OnStart() {
    StartRoutine(LoadRoutine());
}

eng::Routine SplashScreenController::LoadRoutine() {
    // Real time: a paused or slowed game still leaves the splash.
    co_await eng::WaitRealSeconds(kSplashSeconds);
    world().LoadScene(sceneIndexToLoad);
}

}  // namespace game
