#pragma once
// The contraband exchange: while the player stands in it, the contraband boxes ("Weapon") in the player's
// hands fly in one by one, and each pays half a vehicle fee into the building's money pile.
#include <string>

#include "engine/core/Component.h"

namespace game {

class Customs;
class MoneyPile;

class ExchangeBuilding2 : public eng::Behaviour<ExchangeBuilding2> {
public:
    eng::Ref<MoneyPile> moneyPile;
    float moneyMultiplier = 0.03f;  // added to the pile's fill per bundle landed
    float collectInterval = 0.2f;   // seconds of one box's exchange
    float jumpPower = 0.2f;
    std::string VFXtoPlay = "exchange";

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "ExchangeBuilding2"; }

private:
    eng::Routine ExchangeRoutine();
    // The bundle for one box taken. It runs apart from the exchange, so a box taken is always paid for,
    // even when the player walks out meanwhile.
    eng::Routine PayForBox();

    eng::RoutineHandle exchangeCoroutine;
};

}  // namespace game
