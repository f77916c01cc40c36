#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Construction;

// Restores the saved counts at start and runs the construction payment: a chunk of money every few seconds
// while the player stands on a pad, the chunks growing the longer the player stays.
class GameController : public eng::Behaviour<GameController> {
public:
    static inline eng::Ref<GameController> instance;

    eng::Ref<eng::Object> moneyBoxPrefab;
    eng::Ref<eng::Transform> wobbleStackersCollector;
    int levelIndex = 1;  // reported by the level event

    void SetUpGame();
    // One construction is paid at a time: a second start while a transfer runs does nothing.
    void StartBuildingConstruction(Construction& construction, eng::Transform* moneySpawnPoint);
    void StopBuildingConstruction();
    int currentChunk() const { return perReceiveMoneyCount; }

    int ExecutionOrder() const override { return -70; }
    void OnCreate() override { instance = eng::Ref<GameController>(this); }
    void OnStart() override { SetUpGame(); }
    std::string_view TypeName() const override { return "GameController"; }

private:
    eng::Routine StepSizeRoutine();
    eng::Routine TransferRoutine(eng::Ref<Construction> construction,
                                 eng::Ref<eng::Transform> moneySpawnPoint);

    // State of the construction payment.
    eng::RoutineHandle StartBuildingConstructionCoroutine;
    eng::RoutineHandle stepSizeCoroutine;
    int perReceiveMoneyCount = 0;
};

}  // namespace game
