#pragma once
// The one component every other reaches for game-wide values: tuning, shared templates and scene objects,
// the plain records of the other subsystems, the upgrades, and the start-up sequence.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "game/camera/TransitionManager.h"
#include "game/core/Records.h"
#include "game/core/ResourcesManager.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/VFX_Manager.h"

namespace game {

class AssistantCounter;

// The upgrades, each the index of its record in the game manager's `upgradeStats`.
enum class UpgradeKind : std::int32_t { WalkingSpeed = 0, ScanTime = 1, Income = 2 };

class GameManager : public eng::Behaviour<GameManager> {
public:
    static inline eng::Ref<GameManager> instance;

    int levelIndex = 0;     // constructions completed this run
    int maxStack = 5;       // hand-pile capacity
    float scanTime = 3.0f;  // seconds per vehicle scan
    float chancesOfTerrorist = 0.0f;
    eng::Ref<eng::Object> moneyPopUp;
    eng::Ref<eng::Object> assistantPrefab;
    eng::Ref<eng::Transform> assistantSpawnPoint;
    eng::Ref<eng::Transform> prisonerCollect;
    eng::Ref<eng::Transform> prisonerCollectBonus;
    eng::Ref<eng::Object> prisonerPrefab;
    float prisonerOffset = 3.0f;
    float acceptableDistance = 1.0f;
    int incomeValue = 20;
    int indexForTutorialCars = 0;
    eng::Ref<eng::Object> donutBuilding;
    eng::Ref<eng::Object> donutHolo;
    eng::Ref<eng::Object> donutCloud;
    eng::Ref<eng::Object> exchangeBuilding;
    eng::Ref<eng::Object> pointingHand;
    eng::Ref<AssistantCounter> firstCounter;
    eng::Ref<AssistantCounter> secondCounter;
    eng::Ref<eng::Object> weaponBoxPrefab;
    eng::Ref<eng::Object> moneyPrefab;
    eng::Ref<eng::Object> carPrefab;
    float carSpeed = 2.0f;
    float offsetBetweenCars = 3.0f;
    float carSpawnRate = 2.5f;
    eng::Ease carMoveEase = eng::Ease::OutSine;
    eng::Ref<eng::Object> trainPrefab;
    eng::Ref<eng::Object> bomb;
    float trainArriveTime = 2.0f;
    eng::Ref<eng::Object> shipPrefab;
    float shipArriveTime = 6.0f;
    eng::Ease trainMoveEase = eng::Ease::OutSine;
    bool modifyTargetFrameRate = false;
    int targetFrameRate = 60;
    bool editMode = false;
    ResourcesManager resourcesManager;
    MovementManager movementManager;
    ConstructionManager constructionManager;
    ExchangeBuildingManager exchangeBuildingManager;
    HapticManager hapticManager;
    AudioManager audioManager;
    ::game::VFX_Manager VFX_Manager;
    TransitionManager transitionManager;
    std::vector<UpgradeStats> upgradeStats;  // in UpgradeKind order

    // Applies the next level of one upgrade and saves it; past its last level nothing happens.
    void Buy(UpgradeKind kind);
    // Points each upgrade record's action at Buy of its kind (the scene wires the records so).
    void WireUpgradeActions();
    void UpgradeVFX();

    int ExecutionOrder() const override { return -90; }
    void OnCreate() override;
    void OnStart() override;
    std::string_view TypeName() const override { return "GameManager"; }

private:
    void SaveUpgrade(int record);
    void LoadUpgradesValues();
    // Puts the effects of the restored levels back, so a level bought stays in effect after a restart.
    void ReapplyUpgrades();
    eng::Routine DelayedStart();
    // The effect value of the next level of a record, or nothing when that level does not exist.
    const float* NextValue(int record) const;
};

}  // namespace game
