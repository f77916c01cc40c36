#pragma once
// The tutorial's steps by name, in the order they come. Each value is the step's index: the number saved as
// the player's progress and reported with the step to analytics, so the values never change.
#include <cstdint>

namespace game {

enum class TutorialStep : std::int32_t {
    PickUpCash = 0,
    BuildScanner = 1,
    ScanFirstCar = 2,
    AcceptFirstCar = 3,
    OpenBarrier = 4,
    CollectFee = 5,
    ScanSecondCar = 6,
    RejectSecondCar = 7,
    SearchCar = 8,
    TakeContraband = 9,
    BuildExchange = 10,
    SellContraband = 11,
    CollectExchangeCash = 12,
    BuildUpgrades = 13,
    BuySpeed = 14,
    Finished = 15,  // after the last step
};

constexpr int Index(TutorialStep step) {
    return static_cast<int>(step);
}

}  // namespace game
