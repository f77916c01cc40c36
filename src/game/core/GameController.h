#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Restores the saved counts at start and owns the construction payment routine.
class GameController : public eng::Behaviour<GameController> {
public:
    static inline eng::Ref<GameController> instance;

    eng::Ref<eng::Object> moneyBoxPrefab;
    eng::Ref<eng::Transform> wobbleStackersCollector;
    int levelIndex = 1;  // reported by the level event

    void SetUpGame();

    int ExecutionOrder() const override { return -70; }
    void OnCreate() override { instance = eng::Ref<GameController>(this); }
    void OnStart() override { SetUpGame(); }
    std::string_view TypeName() const override { return "GameController"; }

    // State of the construction payment.
    eng::RoutineHandle StartBuildingConstructionCoroutine;
    int perReceiveMoneyCount = 0;
};

}  // namespace game
