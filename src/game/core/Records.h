#pragma once
// Plain tuning records held by the game manager and edited in the scene.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneAction.h"

namespace game {

// One upgrade: its levels' prices and effect values, and the action wired to apply a level.
struct UpgradeStats {
    eng::SceneAction afterBuyUpgradeEvent;
    eng::Ref<eng::Object> upgradeIconPrefab;
    std::string name;
    int upgradeIndex = -1;  // the highest level bought; -1 = none
    std::vector<int> prices;
    std::vector<float> values;

    int levelCount() const { return static_cast<int>(prices.size()); }
    bool atMaximum() const { return upgradeIndex >= levelCount() - 1; }
};

struct MovementManager {
    float playerMoveSpeed = 6.0f;       // distance per second at full deflection
    float playerRotationSpeed = 12.0f;  // rate the facing follows the joystick
};

struct ConstructionManager {
    int moneyCountPerTransfer = 1;
    float moneyTransferJumpPower = 2.0f;
    int moneyTransferJumpCount = 1;
    float moneyTransferTime = 0.4f;
    float duplicationOfMoneyTransferInSeconds = 1.0f;
    float sendMoneyEverySeconds = 0.05f;
    float cameraShakeAmplitude = 1.5f;
    float maxDistanceToKickPlayer = 4.0f;
};

struct ExchangeBuildingManager {
    int boxCountPerExchange = 1;
    float duplicationOfMaterialTransferInSeconds = 1.0f;
    float delayPerExchange = 0.2f;
    float delayPerMoneyStack = 0.05f;
    float resourceJumpPower = 2.0f;
    int resourceJumpCount = 1;
    float resourceJumpTime = 0.4f;
    bool randomRotationOnJump = true;
    float exchange_minRot = -90.0f;
    float exchange_maxRot = 89.0f;
    float moneyJumpPower = 2.0f;
    int moneyJumpCount = 1;
    float moneyJumpTime = 0.3f;
    int moneyBoxCountPerGet = 1;
    float delayPerMoneyGet = 0.05f;
};

}  // namespace game
