#pragma once
// The contraband exchange (ExchangeBuilding2 in the design): while the player stands in it, the contraband
// boxes ("Weapon") in the player's hands fly in one by one, and each pays half a vehicle fee into the
// building's money pile.
#include <string>

#include "engine/core/Component.h"

namespace game {

class Customs;
class GameManager;
class MoneyPile;
class PlayerController;

class ContrabandExchange : public eng::Behaviour<ContrabandExchange> {
public:
    eng::Ref<GameManager> game;  // the money template, the income and the effects; handed over at build
    eng::Ref<MoneyPile> moneyPile;
    float moneyMultiplier = 0.03f;  // added to the pile's fill per bundle landed
    float collectInterval = 0.2f;   // seconds of one box's exchange
    float jumpPower = 0.2f;
    std::string VFXtoPlay = "exchange";

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "ContrabandExchange"; }

private:
    // Empties the hands of the player who walked in.
    eng::Routine ExchangeRoutine(eng::Ref<PlayerController> player);
    // The bundle for one box taken. It runs apart from the exchange, so a box taken is always paid for,
    // even when the player walks out meanwhile.
    eng::Routine PayForBox();

    eng::RoutineHandle exchangeCoroutine;
};

}  // namespace game
