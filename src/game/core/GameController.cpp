#include "game/core/GameController.h"

#include "game/core/GameManager.h"

namespace game {

void GameController::SetUpGame() {
    if (GameManager::instance) GameManager::instance->resourcesManager.SetUpResourcesSave();
}

}  // namespace game
