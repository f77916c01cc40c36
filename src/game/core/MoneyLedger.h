#pragma once
// Where this run's money came from and went, counted at the moment it moves, by the code that moves it, so
// that a run can prove no money appeared or vanished: the wallet must equal what was restored, plus what
// was collected and earned, minus what was spent; the piles must hold what was restored in them plus what
// was paid in, minus what was collected. Plain counters: reporting costs an addition. Not saved.
#include <cstdint>

namespace game {

struct MoneyLedger {
    // Restored from the saved state when the game was set up.
    static inline std::int64_t restoredMoney = 0;
    static inline std::int64_t restoredInPiles = 0;
    // Into money piles: fees of vehicles, police-car prizes.
    static inline std::int64_t paidIntoPiles = 0;
    // Into the wallet.
    static inline std::int64_t collectedFromPiles = 0;
    static inline std::int64_t startingCash = 0;
    static inline std::int64_t earnedByExchange = 0;
    // Out of the wallet.
    static inline std::int64_t spentOnConstructions = 0;
    static inline std::int64_t spentOnUpgrades = 0;
    static inline std::int64_t spentOnHires = 0;

    static std::int64_t earned() { return collectedFromPiles + startingCash + earnedByExchange; }
    static std::int64_t spent() { return spentOnConstructions + spentOnUpgrades + spentOnHires; }
    // What the wallet and the piles must hold now.
    static std::int64_t expectedMoney() { return restoredMoney + earned() - spent(); }
    static std::int64_t expectedInPiles() { return restoredInPiles + paidIntoPiles - collectedFromPiles; }

    static void Reset() {
        restoredMoney = restoredInPiles = paidIntoPiles = collectedFromPiles = startingCash =
            earnedByExchange = 0;
        spentOnConstructions = spentOnUpgrades = spentOnHires = 0;
    }
};

}  // namespace game
