/*
 * Holds the live game's wallet, piles and goods against MoneyLedger's running totals and words
 * each mismatch as one line. It only reads, so it can run once play has ended; FinishRun calls it
 * for bot runs and turns a non-empty result into exit code 3 if nothing failed earlier. The wallet
 * and pile messages spell out their terms, and collected money appears in both: added to the
 * wallet, taken from the piles.
 */
#include "app/LedgerCheck.h"

#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/player/MoneyPile.h"

namespace app {

std::vector<std::string> LedgerCheck::Differences(eng::World& world) {
    using game::MoneyLedger;
    std::vector<std::string> out;
    const auto& gm = game::GameManager::instance;
    if (!gm) return out;  // not in the game scene: no money moved
    const std::int64_t money = gm->resourcesManager.moneyCount;
    if (money != MoneyLedger::expectedMoney())
        out.push_back("money is " + std::to_string(money) + ", the ledger expects " +
                      std::to_string(MoneyLedger::expectedMoney()) + " (restored " +
                      std::to_string(MoneyLedger::restoredMoney) + " + collected " +
                      std::to_string(MoneyLedger::collectedFromPiles) + " + starting cash " +
                      std::to_string(MoneyLedger::startingCash) + " + exchanged " +
                      std::to_string(MoneyLedger::earnedByExchange) + " - constructions " +
                      std::to_string(MoneyLedger::spentOnConstructions) + " - upgrades " +
                      std::to_string(MoneyLedger::spentOnUpgrades) + " - hires " +
                      std::to_string(MoneyLedger::spentOnHires) + ")");
    std::int64_t inPiles = 0;
    for (const game::MoneyPile* pile : world.FindObjectsOfType<game::MoneyPile>()) {
        if (!pile->enabled()) continue;  // a collected pile's shrinking copy
        inPiles += pile->moneyInStack;
        // Checked pile by pile because the sum can hide it: piles of 30 and -5 total 25, which
        // passes if the ledger expects 25. The negative amount is still summed, so one bad pile
        // may give two lines.
        if (pile->moneyInStack < 0)
            out.push_back("pile " + pile->gameObject().name() + " holds " +
                          std::to_string(pile->moneyInStack));
    }
    if (inPiles != MoneyLedger::expectedInPiles())
        out.push_back("the piles hold " + std::to_string(inPiles) + ", the ledger expects " +
                      std::to_string(MoneyLedger::expectedInPiles()) + " (restored " +
                      std::to_string(MoneyLedger::restoredInPiles) + " + paid in " +
                      std::to_string(MoneyLedger::paidIntoPiles) + " - collected " +
                      std::to_string(MoneyLedger::collectedFromPiles) + ")");
    // Goods are compared with no ledger total here; only their sign is checked.
    for (const auto& good : gm->resourcesManager.resourcesList)
        if (good.resourceCount < 0)
            out.push_back("good " + good.resourceName + " counts " + std::to_string(good.resourceCount));
    return out;
}

}  // namespace app
