#pragma once
// The goods exchange (ExchangeBuilding in the design): while the player stands at its pad, goods leave the
// back stack for the building, each paying its price in money bundles onto the building's output stack; a
// second pad hands the bundles to the player, one money each. The output stack's size is saved, and rebuilt
// at start.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class GameManager;
class PlayerController;
class Stacker;

class GoodsExchange : public eng::Behaviour<GoodsExchange> {
public:
    // Handed over when the scene is built: the player whose back stack it takes goods from and who picks the
    // bundles up, and the game manager with the exchange's tuning, the prices and the effects.
    eng::Ref<PlayerController> player;
    eng::Ref<GameManager> game;
    eng::Ref<Stacker> stacker;                      // the output stack of money bundles (not wobbling)
    eng::Ref<eng::Transform> meshTrans;             // punched on every exchange step
    eng::Ref<eng::Transform> resourceReceivePoint;  // where goods fly to and vanish
    bool havePriceBox = false;
    eng::Ref<eng::Object> pricesBoxObj;  // the price board, shown while the player has nothing to exchange
    eng::Ref<eng::Transform> priceBoxCollector;
    eng::Ref<eng::Object> priceBoxPrefab;
    eng::Ref<eng::ParticleSystem> onMaterialReceiveParticle;

    void StartExchanging();
    void StopExchanging();
    void StartMoneyPickUp();
    void SetActivePriceBox(bool activate);

    bool exchanging() const { return startExchangingCoroutine.running(); }
    bool pickingUp() const { return !moneyGetRoutineFinished; }
    int perReceiveBoxCount() const { return perReceiveBoxCount_; }

    void OnStart() override;
    std::string_view TypeName() const override { return "GoodsExchange"; }

private:
    void SpawnMoney();
    eng::Routine StackMoney(eng::Ref<eng::Object> bundle);
    eng::Routine SpawnMoneyRoutine(int count);
    eng::Routine StepSizeRoutine();
    eng::Routine ExchangeRoutine();
    // Takes the top good of the player's back stack; false when it has not landed there yet.
    bool TakeGood();
    eng::Routine MoneyPickUpRoutine();
    void SaveOutputCount() const;

    eng::RoutineHandle startExchangingCoroutine;
    eng::RoutineHandle stepSizeCoroutine;
    int perReceiveBoxCount_ = 0;
    bool moneyGetRoutineFinished = true;
};

}  // namespace game
