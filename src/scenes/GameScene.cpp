#include "scenes/GameScene.h"

namespace scenes {

void RegisterScenes(eng::World& world) {
    world.RegisterScene(kSplashSceneIndex, "Splash", BuildSplashScene);
    world.RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
}

void BuildGameScene(eng::World& world) {
    GameSceneContext ctx{world};
    BuildCore(ctx);
    BuildEnvironment(ctx);
    BuildPlayer(ctx);
}

void BuildSplashScene(eng::World& world) {
    // Until the splash controller exists the program loads the game scene directly.
    world.CreateObject("Splash");
}

}  // namespace scenes
