/*
 * Once the ring is full, the two scanners swap and dust rises at the working one; either reference
 * may be unset.
 */
#include "game/tutorial/CPI1_Trigger.h"

#include "engine/core/Object.h"

namespace game {

void CPI1_Trigger::Filled() {
    if (workingScanner) workingScanner->SetActive(true);
    if (brokerScanner) brokerScanner->SetActive(false);
    if (workingScanner) Puff(workingScanner->transform().position());
}

}  // namespace game
